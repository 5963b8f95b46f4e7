#pragma once
// A zip package read back as another program reads it (libzip, nothing of ours): every entry in
// order with its compression method and bytes.
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

#include <zip.h>

namespace koru::teste {

struct EntradaPacote {
    QString nome;
    zip_uint16_t metodo = 0;
    QByteArray dados;
};

// Empty when the package does not open.
inline QList<EntradaPacote> entradasPacote(const QString& caminho)
{
    QList<EntradaPacote> r;
    int codigo = 0;
    zip_t* z = zip_open(QFile::encodeName(caminho).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &codigo);
    if (!z)
        return r;
    for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(z, zip_uint64_t(i), 0, &st);
        EntradaPacote e{QString::fromUtf8(st.name), st.comp_method, QByteArray(qsizetype(st.size), '\0')};
        zip_file_t* f = zip_fopen_index(z, zip_uint64_t(i), 0);
        zip_fread(f, e.dados.data(), st.size);
        zip_fclose(f);
        r << e;
    }
    zip_discard(z);
    return r;
}

} // namespace koru::teste
