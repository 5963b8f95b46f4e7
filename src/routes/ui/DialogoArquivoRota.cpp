/*
 * Builds a Qt file dialog for opening or saving, runs it modally and returns the first chosen
 * path, or an empty string when nothing was accepted.
 */
#include "routes/ui/DialogoArquivoRota.h"

#include <QFileDialog>

namespace koru {

QString DialogoArquivoRota(QWidget* pai, bool salvar, const QString& pasta, const QString& nome, const QString& filtro)
{
    QFileDialog d(pai);
    d.setOption(QFileDialog::DontUseNativeDialog);
    d.setOption(QFileDialog::DontConfirmOverwrite);
    d.setAcceptMode(salvar ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Saving may name a file that does not exist yet; opening insists on one that does.
    d.setFileMode(salvar ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    d.setNameFilter(filtro);
    d.setDirectory(pasta);
    if (!nome.isEmpty())
        d.selectFile(nome);
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
        return {};
    return d.selectedFiles().constFirst();
}

} // namespace koru
