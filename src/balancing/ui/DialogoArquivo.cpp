/*
 * Asks for one file name through Qt's own dialog and completes names that lack their extension.
 */
#include "balancing/ui/DialogoArquivo.h"

#include <QFileDialog>

namespace koru {

QString DialogoArquivo(QWidget* pai, bool salvar, const QString& pasta, const QString& nomeFiltro, const QString& ext,
                       bool confirmaSubstituir)
{
    QFileDialog d(pai);
    d.setOption(QFileDialog::DontUseNativeDialog);
    d.setOption(QFileDialog::DontConfirmOverwrite, !confirmaSubstituir);
    d.setDirectory(pasta);
    // The extension comes without its dot: a filter name "Dados" with "ini" makes "Dados (*.ini)".
    d.setNameFilter(nomeFiltro + QStringLiteral(" (*.") + ext + QLatin1Char(')'));
    d.setDefaultSuffix(ext);
    d.setAcceptMode(salvar ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    d.setFileMode(salvar ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty())
        return d.selectedFiles().constFirst();
    return {};
}

QString ComExtensao(const QString& arquivo, const QString& ext)
{
    // The case is ignored, so with "ini" the name "a.INI" stays, while "a.txt" becomes
    // "a.txt.ini".
    if (arquivo.isEmpty() || arquivo.endsWith(QLatin1Char('.') + ext, Qt::CaseInsensitive))
        return arquivo;
    return arquivo + QLatin1Char('.') + ext;
}

} // namespace koru
