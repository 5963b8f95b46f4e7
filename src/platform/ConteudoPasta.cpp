/*
 * Lists one folder in a single readdir pass and sorts the result by name. LeConteudoPasta files
 * each entry under folders or matching files, asking the system about an entry only when the
 * directory does not settle its kind, and OrdenaNomes then orders both lists through comparaNomes.
 */
#include "platform/ConteudoPasta.h"

#include <QFile>

#include <algorithm>
#include <cstring>

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

namespace koru {

namespace {

// Negative, zero or positive as a comes before, with or after b: runs of digits by their value
// (then by their length, "01" after "1"), the rest letter by letter regardless of case.
int comparaNomes(const QString& a, const QString& b)
{
    qsizetype i = 0, j = 0;
    const qsizetype na = a.size(), nb = b.size();
    while (i < na && j < nb) {
        if (a[i].isDigit() && b[j].isDigit()) {
            qsizetype fa = i, fb = j;
            // Leading zeros are passed over so that the count of remaining digits gives the size
            // of the number, with no conversion that a long run could overflow.
            while (fa < na && a[fa] == QLatin1Char('0'))
                ++fa;
            while (fb < nb && b[fb] == QLatin1Char('0'))
                ++fb;
            qsizetype ea = fa, eb = fb;
            while (ea < na && a[ea].isDigit())
                ++ea;
            while (eb < nb && b[eb].isDigit())
                ++eb;
            // More significant digits means a larger number: in "a9" and "a10" the counts are 1
            // and 2, so "a9" comes first.
            if (ea - fa != eb - fb)
                return ea - fa < eb - fb ? -1 : 1;
            // With equal counts, comparing the digits as text gives the numeric order.
            if (const int r = QStringView(a).sliced(fa, ea - fa).compare(QStringView(b).sliced(fb, eb - fb)); r != 0)
                return r;
            if (ea - i != eb - j)
                return ea - i < eb - j ? -1 : 1;
            i = ea;
            j = eb;
            continue;
        }
        const char16_t ca = a[i].toCaseFolded().unicode(), cb = b[j].toCaseFolded().unicode();
        if (ca != cb)
            return ca < cb ? -1 : 1;
        ++i;
        ++j;
    }
    // One name is the beginning of the other here, and the shorter comes first.
    if (i < na || j < nb)
        return i < na ? 1 : -1;
    return 0;
}

} // namespace

void OrdenaNomes(QStringList& nomes)
{
    std::sort(nomes.begin(), nomes.end(), [](const QString& a, const QString& b) {
        // Names that differ only in case compare as equal, and the plain comparison then gives
        // them a fixed order, which std::sort alone would not.
        const int r = comparaNomes(a, b);
        return r != 0 ? r < 0 : a < b;
    });
}

TConteudoPasta LeConteudoPasta(const QString& pasta, const QString& extensao)
{
    TConteudoPasta r;
    const QByteArray caminho = QFile::encodeName(pasta);
    DIR* d = ::opendir(caminho.constData());
    if (!d)
        return r;
    // Set as soon as the folder opens, so an empty folder is told apart from one that cannot be
    // read.
    r.lida = true;
    const QByteArray ext = QFile::encodeName(extensao);
    const int fd = ::dirfd(d);
    auto terminaCom = [&ext](const char* nome, size_t n) {
        return !ext.isEmpty() && n > size_t(ext.size()) && ::strncasecmp(nome + n - size_t(ext.size()), ext.constData(), size_t(ext.size())) == 0;
    };
    while (const dirent* e = ::readdir(d)) {
        const char* nome = e->d_name;
        if (nome[0] == '.')
            continue;
        const size_t n = ::strlen(nome);
        const bool candidatoArquivo = terminaCom(nome, n);
        bool pastaFilha = e->d_type == DT_DIR;
        bool arquivo = e->d_type == DT_REG && candidatoArquivo;
        // Links and file systems that do not tell the kind: asked only here.
        if (e->d_type == DT_LNK || e->d_type == DT_UNKNOWN) {
            struct stat st {};
            // The name is resolved against the open folder, and links are followed to what they
            // point at. A broken link fails here and stays out of both lists.
            if (::fstatat(fd, nome, &st, 0) == 0) {
                pastaFilha = S_ISDIR(st.st_mode);
                arquivo = candidatoArquivo && S_ISREG(st.st_mode);
            }
        }
        if (pastaFilha)
            r.pastas << QFile::decodeName(nome);
        else if (arquivo)
            r.arquivos << QFile::decodeName(nome);
    }
    ::closedir(d);
    OrdenaNomes(r.pastas);
    OrdenaNomes(r.arquivos);
    return r;
}

} // namespace koru
