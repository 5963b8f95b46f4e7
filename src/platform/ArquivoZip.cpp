/*
 * Reads zip packages into memory and writes new ones, through libzip. Reading goes through
 * leIndice, which checks an entry's declared size before it allocates and its real length
 * afterwards: leZip walks the whole package under a running total, while LeitorZip keeps one
 * archive open and finds entries by name, which leEntradaZip uses for a single read. salvaZip
 * builds its archive under the temporary name that salvaPorTemporario hands it, so the target
 * changes only once the archive has closed without error.
 */
#include "platform/ArquivoZip.h"

#include "platform/SalvaTemporario.h"
#include "platform/Translate.h"

#include <QDir>
#include <QFile>

#include <zip.h>

#include <memory>

namespace koru {

namespace {

// Discarding closes the archive without writing anything, so any early return may simply drop the
// pointer, even with entries half added.
struct ZipDescartado {
    void operator()(zip_t* z) const { zip_discard(z); }
};
using Zip = std::unique_ptr<zip_t, ZipDescartado>;

QString mensagemCodigo(int codigo)
{
    // A failed zip_open leaves a code and no archive to ask, so the text comes from an error
    // object built here; it is copied before zip_error_fini frees it.
    zip_error_t ze;
    zip_error_init_with_code(&ze, codigo);
    const QString razao = QString::fromUtf8(zip_error_strerror(&ze));
    zip_error_fini(&ze);
    return razao;
}

QString falhaLeitura(const QString& caminho, const QString& razao)
{
    return tr_("Não foi possível ler o arquivo") + ' ' + QDir::toNativeSeparators(caminho) + ": " + razao;
}

Zip abreLeitura(const QString& caminho, QString* erro)
{
    int codigo = 0;
    Zip z(zip_open(QFile::encodeName(caminho).constData(), ZIP_RDONLY, &codigo));
    if (!z && erro)
        *erro = falhaLeitura(caminho, mensagemCodigo(codigo));
    return z;
}

// The entry of that index, whole; false when it is larger than limite or does not read.
bool leIndice(zip_t* z, zip_uint64_t indice, qint64 limite, QByteArray& dados)
{
    zip_stat_t st;
    zip_stat_init(&st);
    // The size must be known and within the limit before the buffer is allocated. The cast needs a
    // limite that is not negative; leZip keeps to that because no accepted entry exceeds what was
    // left of the total.
    if (zip_stat_index(z, indice, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) || st.size > zip_uint64_t(limite))
        return false;
    dados = QByteArray(qsizetype(st.size), Qt::Uninitialized);
    zip_file_t* f = zip_fopen_index(z, indice, 0);
    if (!f)
        return false;
    const zip_int64_t lidos = st.size ? zip_fread(f, dados.data(), st.size) : 0;
    char mais = 0;
    const zip_int64_t sobra = zip_fread(f, &mais, 1);  // the entry holds no more than it says
    zip_fclose(f);
    // A read error gives -1, so a failed read, a short entry and one longer than declared all end
    // as false.
    return lidos == zip_int64_t(st.size) && sobra == 0;
}

} // namespace

bool leZip(const QString& caminho, QList<EntradaZip>& entradas, QString* erro, const LimitesZip& limites)
{
    Zip z = abreLeitura(caminho, erro);
    if (!z)
        return false;
    const zip_int64_t n = zip_get_num_entries(z.get(), 0);
    if (n < 0 || n > limites.entradas) {
        if (erro)
            *erro = falhaLeitura(caminho, tr_("formato inválido"));
        return false;
    }
    // Entries gather here and move to the caller's list only after the last one reads, so a
    // failure leaves entradas as it was.
    QList<EntradaZip> lidas;
    qint64 total = 0;
    for (zip_int64_t i = 0; i < n; ++i) {
        EntradaZip e;
        const char* nome = zip_get_name(z.get(), zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        // The limit is the smaller of the entry bound and what is left of the total. With the
        // defaults, after 240 MiB read the next entry may hold 16 MiB, not 64.
        if (!nome || !leIndice(z.get(), zip_uint64_t(i), std::min(limites.porEntrada, limites.total - total), e.dados)) {
            if (erro)
                *erro = falhaLeitura(caminho, tr_("formato inválido"));
            return false;
        }
        e.nome = QString::fromUtf8(nome);
        total += e.dados.size();
        lidas.append(std::move(e));
    }
    entradas = std::move(lidas);
    return true;
}

bool leEntradaZip(const QString& caminho, const QString& nome, QByteArray& dados, QString* erro, qint64 limite)
{
    LeitorZip z;
    if (!z.abre(caminho, erro))
        return false;
    if (!z.le(nome, dados, limite)) {
        if (erro)
            *erro = falhaLeitura(caminho, tr_("formato inválido"));
        return false;
    }
    return true;
}

void LeitorZip::Descarta::operator()(zip_t* z) const { zip_discard(z); }

LeitorZip::LeitorZip() = default;
LeitorZip::~LeitorZip() = default;

bool LeitorZip::abre(const QString& caminho, QString* erro)
{
    // The two pointers have different deleter types, so ownership passes through release and
    // reset. A failed open stores null, and a package opened earlier is closed either way.
    m_zip.reset(abreLeitura(caminho, erro).release());
    return bool(m_zip);
}

QStringList LeitorZip::nomes() const
{
    QStringList r;
    const zip_int64_t n = m_zip ? zip_get_num_entries(m_zip.get(), 0) : 0;
    for (zip_int64_t i = 0; i < n; ++i)
        r << QString::fromUtf8(zip_get_name(m_zip.get(), zip_uint64_t(i), ZIP_FL_ENC_GUESS));
    return r;
}

bool LeitorZip::le(const QString& nome, QByteArray& dados, qint64 limite) const
{
    // With no package open the index is -1, the same as for a name that is not found.
    const zip_int64_t indice = m_zip ? zip_name_locate(m_zip.get(), nome.toUtf8().constData(), 0) : -1;
    return indice >= 0 && leIndice(m_zip.get(), zip_uint64_t(indice), limite, dados);
}

bool salvaZip(const QString& caminho, const QList<EntradaZip>& entradas, bool substitui, QString* erro)
{
    return salvaPorTemporario(caminho, substitui, [&](const QByteArray& temporario, QString* razao) {
        int codigo = 0;
        Zip z(zip_open(temporario.constData(), ZIP_TRUNCATE, &codigo));
        if (!z) {
            *razao = mensagemCodigo(codigo);
            return false;
        }
        auto falha = [&] {
            *razao = QString::fromUtf8(zip_strerror(z.get()));
            return false;
        };
        for (const EntradaZip& e : entradas) {
            // The buffers outlive the archive until it is closed below.
            zip_source_t* fonte = zip_source_buffer(z.get(), e.dados.constData(), zip_uint64_t(e.dados.size()), 0);
            if (!fonte)
                return falha();
            const zip_int64_t indice = zip_file_add(z.get(), e.nome.toUtf8().constData(), fonte, ZIP_FL_ENC_UTF_8);
            if (indice < 0) {
                // The archive takes over the source only when the add succeeds, so after a failure
                // it is freed here.
                zip_source_free(fonte);
                return falha();
            }
            if (zip_set_file_compression(z.get(), zip_uint64_t(indice), e.comprimida ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0) != 0)
                return falha();
        }
        // On failure zip_close leaves the archive open: falha can still read its reason, and z
        // then discards it.
        if (zip_close(z.get()) != 0)
            return falha();
        // A successful close has already freed the archive; without the release the deleter would
        // free it a second time.
        z.release();
        return true;
    }, erro);
}

} // namespace koru
