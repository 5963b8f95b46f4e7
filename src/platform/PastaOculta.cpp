/*
 * Marks files and folders as hidden by keeping their names in a text list stored in the parent
 * folder. A path is first split into parent and name; the name is then looked up in, added to or
 * taken out of the parent's list. A change reads the whole list, edits it in memory and writes it
 * back whole, so a failed read has to stop the change before anything is saved.
 */
#include "platform/PastaOculta.h"

#include "platform/AtomicSave.h"
#include "platform/Translate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace koru {

namespace {

const QString kLista = QStringLiteral(".hidden");

// The parent folder and the name of path; a trailing separator names the folder itself.
bool partes(const QString& path, QString* pai, QString* nome)
{
    // fileName() of "/a/b/" is empty, so cleanPath first makes it "/a/b", which splits into "/a"
    // and "b".
    const QString limpo = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    const QFileInfo fi(limpo);
    *nome = fi.fileName();
    *pai = fi.absolutePath();
    // The root "/" has no name of its own, so no parent list could hold it.
    return !nome->isEmpty() && *nome != QLatin1String("..") && *nome != QLatin1String(".");
}

// Reads the list of folder; false when it exists and could not be read.
bool leLista(const QString& folder, QStringList* nomes, QString* error)
{
    nomes->clear();
    QFile f(folder + QLatin1Char('/') + kLista);
    // No list file counts as an empty list, not as a failure.
    if (!f.exists())
        return true;
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = tr_("Não foi possível ler o arquivo") + QStringLiteral(" ")
                + QDir::toNativeSeparators(f.fileName()) + QStringLiteral(": ") + f.errorString();
        return false;
    }
    const QByteArray bytes = f.readAll();
    // readAll() can return only part of the file on an error; taking that part as the list would
    // drop the other names at the next save.
    if (f.error() != QFileDevice::NoError) {
        if (error)
            *error = tr_("Não foi possível ler o arquivo") + QStringLiteral(" ")
                + QDir::toNativeSeparators(f.fileName()) + QStringLiteral(": ") + f.errorString();
        return false;
    }
    for (QString linha : QString::fromUtf8(bytes).split(QLatin1Char('\n'))) {
        if (linha.endsWith(QLatin1Char('\r')))
            linha.chop(1);
        // The newline that ends the last name leaves an empty piece after the split.
        if (!linha.isEmpty())
            nomes->append(linha);
    }
    return true;
}

} // namespace

QStringList nomesOcultos(const QString& folder)
{
    QStringList nomes;
    leLista(folder, &nomes, nullptr);
    return nomes;
}

bool pastaOculta(const QString& path)
{
    QString pai, nome;
    if (!partes(path, &pai, &nome))
        return false;
    return nome.startsWith(QLatin1Char('.')) || nomesOcultos(pai).contains(nome);
}

bool definePastaOculta(const QString& path, bool oculto, QString* error)
{
    QString pai, nome;
    if (!partes(path, &pai, &nome)) {
        if (error)
            *error = tr_("Nome inválido") + QStringLiteral(": ") + QDir::toNativeSeparators(path);
        return false;
    }
    QStringList nomes;
    if (!leLista(pai, &nomes, error))
        return false;
    const bool listado = nomes.contains(nome);
    if (listado == oculto)
        return true;
    // removeAll also takes out a name that was listed twice, which would otherwise stay hidden.
    if (oculto)
        nomes.append(nome);
    else
        nomes.removeAll(nome);
    const QString arquivo = pai + QLatin1Char('/') + kLista;
    if (nomes.isEmpty()) {
        if (QFile::remove(arquivo))
            return true;
        if (error)
            *error = tr_("Não foi possível apagar") + QStringLiteral(" ") + QDir::toNativeSeparators(arquivo);
        return false;
    }
    return salvaAtomico(arquivo, (nomes.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8(), error);
}

} // namespace koru
