/*
 * Answers two questions from a tab-separated bearing list: how many lines each maker has, and
 * which models contain a search text. Both requests load the whole file with LeDados, walk it with
 * ParaCadaLinha and cut each line with Campos into views over the loaded bytes, so that buffer has
 * to outlive them. ASCII fields are compared as bytes and other fields are decoded first, and both
 * ways must normalise alike. The path is settled at construction; the maker list is rebuilt by
 * CarregaMarcas and read by TextosMarcas.
 */
#include "channel/BaseRolamentos.h"

#include "platform/FormatSettings.h"
#include "platform/IniFile.h"
#include "platform/Messages.h"
#include "platform/Translate.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <cstring>
#include <map>
#include <string_view>

namespace koru {

// Works as base 64 with "0" as digit zero. For "07d" the digits are 0, 7 and 52, so v runs 0, 7, 7
// x 64 + 52 = 500.
uint16_t DecodificaRol(const QString& codigo)
{
    int v = 0;
    for (int i = 0; i < 3; ++i) {
        // A short code is filled on the right, so "07" is read as "070" and gives 448, not 7.
        const int c = i < codigo.size() ? int(codigo.at(i).unicode()) : '0';
        v = v * 64 + (c - 48);
    }
    return uint16_t(v);  // modulo 65536
}

QString CodificaRol(uint16_t valor)
{
    // Sixteen bits leave only 0 to 15 for the first digit, so it needs no mask. 500 splits into 0,
    // 7 and 52, giving "07d"; 65535 gives "?oo".
    const char s[3] = {char(48 + (valor >> 12)), char(48 + ((valor >> 6) & 63)), char(48 + (valor & 63))};
    return QString::fromLatin1(s, 3);
}

namespace {

// Shared by the byte and the Unicode normaliser; a character dropped by only one of them would
// make a key miss models it should match.
bool RemovidoDaBusca(char16_t c)
{
    return c == u' ' || c == u'/' || c == u'(' || c == u')' || c == u'[' || c == u']' || c == u'-';
}

// The search key of ASCII bytes, into out (reused between lines).
void NormalizaAscii(std::string_view s, std::string& out)
{
    out.clear();
    for (char c : s) {
        if (RemovidoDaBusca(char16_t(c)))
            continue;
        out.push_back(c >= 'a' && c <= 'z' ? char(c - 32) : c);
    }
}

bool Ascii(std::string_view s)
{
    // The cast matters where char is signed: bytes from 0x80 up would be negative there and pass
    // the test. An empty field counts as ASCII.
    return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

QString De1252(std::string_view s)
{
    return deWindows1252(QByteArray(s.data(), qsizetype(s.size())));
}

// The fields of one line, cut at TAB; missing fields are empty.
std::array<std::string_view, 7> Campos(std::string_view linha)
{
    std::array<std::string_view, 7> campos{};
    size_t ini = 0;
    // After a trailing TAB, ini equals the line's size, where substr still validly returns an
    // empty field. Text beyond the seventh field is ignored.
    for (size_t i = 0; i < campos.size() && ini <= linha.size(); ++i) {
        const size_t tab = linha.find('\t', ini);
        const size_t fim = tab == std::string_view::npos ? linha.size() : tab;
        campos[i] = linha.substr(ini, fim - ini);
        if (tab == std::string_view::npos)
            break;
        ini = tab + 1;
    }
    return campos;
}

// The maker key of a maker field: its first three characters, upper-cased.
QString CodigoMarca(std::string_view campo)
{
    if (Ascii(campo)) {
        char s[3];
        const size_t n = std::min<size_t>(3, campo.size());
        for (size_t i = 0; i < n; ++i)
            s[i] = campo[i] >= 'a' && campo[i] <= 'z' ? char(campo[i] - 32) : campo[i];
        return QString::fromLatin1(s, qsizetype(n));
    }
    // The field is decoded before it is cut and upper-cased, so accented letters are handled as
    // characters and not as raw bytes.
    return De1252(campo).left(3).toUpper();
}

// Calls f with every line that counts as a bearing: CR LF or LF line ends, empty (or blank)
// lines and lines of TamanhoMaxLinhaRol characters or more skipped.
template <typename F>
void ParaCadaLinha(const QByteArray& dados, F f)
{
    const char* p = dados.constData();
    const char* const fim = p + dados.size();
    while (p < fim) {
        const char* nl = static_cast<const char*>(std::memchr(p, '\n', size_t(fim - p)));
        const char* fimLinha = nl ? nl : fim;
        std::string_view linha(p, size_t(fimLinha - p));
        // The CR goes before the length test, so it does not count towards the limit.
        if (!linha.empty() && linha.back() == '\r')
            linha.remove_suffix(1);
        // Advances before the tests below, because their continue would otherwise meet the same
        // line forever.
        p = nl ? nl + 1 : fim;
        if (linha.size() >= size_t(TamanhoMaxLinhaRol))
            continue;
        if (linha.find_first_not_of(" \t") == std::string_view::npos)
            continue;
        f(linha);
    }
}

TLinhaRol LinhaDosCampos(const std::array<std::string_view, 7>& c)
{
    TLinhaRol l;
    l.Marca = De1252(c[0]);
    l.Modelo = De1252(c[1]);
    l.Elementos = De1252(c[2]);
    for (int i = 0; i < 4; ++i)
        l.Codigos[size_t(i)] = De1252(c[size_t(3 + i)]);
    return l;
}

void AvisaArquivoFaltando()
{
    My_Message(tr_("Arquivo de Rolamentos não encontrado!"));
}

} // namespace

// Upper-cases first, then filters: "6205-2rs (c3)" becomes "62052RSC3". A text made only of
// dropped characters gives an empty key, which Busca treats as nothing to search.
QString NormalizaBuscaRol(const QString& texto)
{
    QString out;
    out.reserve(texto.size());
    for (QChar c : texto.toUpper())
        if (!RemovidoDaBusca(c.unicode()))
            out.append(c);
    return out;
}

QString TextoCoeficienteRol(int32_t milesimos)
{
    return FloatToStr(double(milesimos) / 1000.0);
}

QString TLinhaRol::ElementosTexto() const
{
    // Only the exact text "0" is replaced; an empty field stays empty.
    return Elementos == QLatin1String("0") ? QStringLiteral("?") : Elementos;
}

TRol TLinhaRol::Rol() const
{
    TRol r;
    r.Marca = Marca.left(3);
    r.Tipo = Modelo.left(15);
    bool ok = false;
    const int n = Elementos.trimmed().toInt(&ok);
    r.QtEle = ok ? n : 0;
    r.FTF = DecodificaRol(Codigos[0]);
    r.BSF = DecodificaRol(Codigos[1]);
    r.BPFO = DecodificaRol(Codigos[2]);
    r.BPFI = DecodificaRol(Codigos[3]);
    return r;
}

// The order of the list is the priority, since LocalizaBaseRolamentos stops at the first hit. The
// program's folder is asked for only when an application object exists, as Qt needs one to know
// it.
QStringList PastasBaseRolamentos()
{
    QStringList pastas;
    if (QCoreApplication::instance())
        pastas << QCoreApplication::applicationDirPath();
    for (const QString& d : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        pastas << d + QStringLiteral("/koru");
#ifdef KORU_DATA_DIR
    pastas << QStringLiteral(KORU_DATA_DIR);
#endif
    // Keeps the first occurrence of each folder, so the priority is unchanged.
    pastas.removeDuplicates();
    return pastas;
}

QString LocalizaBaseRolamentos()
{
    for (const QString& pasta : PastasBaseRolamentos()) {
        const QFileInfo fi(QDir(pasta).filePath(QLatin1String(NomeBaseRolamentos)));
        if (fi.isFile())
            return fi.absoluteFilePath();
    }
    return {};
}

TBaseRolamentos::TBaseRolamentos(const QString& caminho)
    : m_caminho(caminho.isEmpty() ? LocalizaBaseRolamentos() : caminho)
{
    m_marcas.push_back({});
}

bool TBaseRolamentos::Existe() const
{
    return !m_caminho.isEmpty() && QFileInfo(m_caminho).isFile();
}

bool TBaseRolamentos::LeDados(QByteArray& dados) const
{
    dados.clear();
    if (!Existe())
        return false;
    QFile f(m_caminho);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    dados = f.readAll();
    // readAll gives no failure sign of its own, so a read broken off midway shows only here. The
    // buffer may then hold part of the file, and callers must go by the result.
    return f.error() == QFileDevice::NoError;
}

bool TBaseRolamentos::CarregaMarcas()
{
    // Resetting before the read leaves the promised single element on failure and keeps repeated
    // calls from adding up.
    m_marcas.assign(1, {});
    QByteArray dados;
    if (!LeDados(dados))
        return false;
    std::map<QString, int> porMarca;
    ParaCadaLinha(dados, [&](std::string_view linha) {
        // Counts before the maker is looked at, so lines without a maker are in the total only.
        // Makers "ABC", "abc" and an empty one give a total of 3 and "ABC" 2.
        ++m_marcas[0].Total;
        const QString codigo = CodigoMarca(Campos(linha)[0]);
        if (!codigo.isEmpty())
            ++porMarca[codigo];
    });
    for (const auto& [codigo, total] : porMarca)
        m_marcas.push_back({codigo, total});
    return true;
}

QStringList TBaseRolamentos::TextosMarcas() const
{
    QStringList l;
    for (size_t i = 0; i < m_marcas.size(); ++i)
        l << (i == 0 ? tr_("Todos") : m_marcas[i].Codigo) + QStringLiteral(" (") + QString::number(m_marcas[i].Total)
                 + QLatin1Char(')');
    return l;
}

QString TBaseRolamentos::FiltroDoTexto(const QString& texto, int indice)
{
    // The index decides, not the text, because the text of element 0 is translated. "ABC (12)" at
    // index 1 gives "ABC".
    return indice <= 0 ? QString() : texto.left(3).toUpper();
}

std::vector<TLinhaRol> TBaseRolamentos::Busca(const QString& texto, const QString& marca, bool* ok) const
{
    std::vector<TLinhaRol> achados;
    if (ok)
        *ok = true;
    const QString chave = NormalizaBuscaRol(texto);
    // Tested before the file is touched, so an empty search raises no warning even when the
    // database is missing.
    if (chave.isEmpty())
        return achados;
    QByteArray dados;
    if (!LeDados(dados)) {
        if (ok)
            *ok = false;
        AvisaArquivoFaltando();
        return achados;
    }
    // Compared whole with the key from CodigoMarca, so marca has to be cut to its maker code
    // already; only its case is adjusted here.
    const QString filtro = marca.toUpper();
    const bool chaveAscii = std::all_of(chave.begin(), chave.end(), [](QChar c) { return c.unicode() < 0x80; });
    const std::string chaveBytes = chaveAscii ? chave.toLatin1().toStdString() : std::string();
    std::string normal;
    ParaCadaLinha(dados, [&](std::string_view linha) {
        const auto campos = Campos(linha);
        if (!filtro.isEmpty() && CodigoMarca(campos[0]) != filtro)
            return;
        bool achou = false;
        if (Ascii(campos[1])) {
            // An ASCII model normalises to ASCII: it can only hold an ASCII key.
            if (chaveAscii) {
                NormalizaAscii(campos[1], normal);
                achou = normal.find(chaveBytes) != std::string::npos;
            }
        } else {
            // A model with accented letters can still hold a plain ASCII key, so this way is open
            // to both kinds of key.
            achou = NormalizaBuscaRol(De1252(campos[1])).contains(chave);
        }
        if (achou)
            achados.push_back(LinhaDosCampos(campos));
    });
    return achados;
}

} // namespace koru
