#include "frame/EscritaTendencia.h"

#include "core/Geral.h"
#include "frame/FrameSinal.h"
#include "frame/DocumentoTendencia.h"
#include "platform/FormatSettings.h"

#include <QFile>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>

#include <sys/stat.h>

namespace koru {

TIdentidadeArquivo TIdentidadeArquivo::De(const QString& nome)
{
    TIdentidadeArquivo id;
    struct stat st {};
    if (nome.isEmpty() || ::stat(QFile::encodeName(nome).constData(), &st) != 0)
        return id;
    id.existe = true;
    id.tamanho = qint64(st.st_size);
    id.modificado = qint64(st.st_mtim.tv_sec) * 1000000000 + qint64(st.st_mtim.tv_nsec);
    id.inode = quint64(st.st_ino);
    id.dispositivo = quint64(st.st_dev);
    return id;
}

double DataLinhaTendencia(const TGrade& t, int linha)
{
    if (linha < LinhaDadosTendencia || t.Texto(0, linha).isEmpty())
        return 0;
    if (const double d = t.Data(linha); d > 0)
        return d;
    double d = 0;
    return TryStrToDateTime(t.Cells(0, linha), d) ? d : 0;
}

namespace {

// Element separators of the indented writer at the levels of a row (3) and of the rows (2).
constexpr char Elemento[] = "\r\n   ";
constexpr char Linha[] = "\r\n  ";

void elemento(QByteArray& out, bool& primeiro)
{
    if (!primeiro)
        out.append(',');
    primeiro = false;
    out.append(Elemento, sizeof Elemento - 1);
}

// An element that is a text. Printable ASCII without a character to escape (what the rows
// hold) is written in room made at once; anything else through the writer's own path, which
// gives the same bytes for the former.
void texto(QByteArray& out, bool& primeiro, QStringView s)
{
    const qsizetype inicio = out.size();
    out.resize(inicio + 1 + qsizetype(sizeof Elemento - 1) + 2 + s.size());
    char* p = out.data() + inicio;
    if (!primeiro)
        *p++ = ',';
    primeiro = false;
    std::memcpy(p, Elemento, sizeof Elemento - 1);
    p += sizeof Elemento - 1;
    char* const aspas = p;
    *p++ = '"';
    for (const QChar c : s) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u >= 0x7F || u == '"' || u == '\\' || u == '/') {
            out.resize(aspas - out.constData());
            anexaTextoJson(out, s);
            return;
        }
        *p++ = char(u);
    }
    *p++ = '"';
    out.resize(p - out.constData());
}

void fechaLinha(QByteArray& out, bool vazia)
{
    if (vazia)
        out.append("[]", 2);
    else
        out.append(Linha, sizeof Linha - 1).append(']');
}

} // namespace

quint32 ChaveEscritoTendencia()
{
    const FormatSettings& f = FormatSettings::current();
    return quint32(qHash(QString(f.decimalSeparator()) + QLatin1Char('\n') + f.shortDatePattern()
                         + QLatin1Char('\n') + f.longTimePattern()))
           | 1u;
}

namespace {

quint32 chaveDoFormato() { return ChaveEscritoTendencia(); }

// A day number as FloatToStr writes it, as a JSON text: 15 significant digits, no exponent
// below 1e15, trailing zeros left out, the system's decimal separator.
void anexaData(QByteArray& out, double dia)
{
    if (!(dia >= 1 && dia < 1e15)) {
        anexaTextoJson(out, FloatToStr(dia));
        return;
    }
    char buf[40];
    const auto r = std::to_chars(buf, buf + sizeof buf, dia, std::chars_format::general, 15);
    const char separador = char(FormatSettings::current().decimalSeparator().unicode());
    const qsizetype inicio = out.size();
    out.resize(inicio + 2 + (r.ptr - buf));
    char* p = out.data() + inicio;
    *p++ = '"';
    for (const char* c = buf; c != r.ptr; ++c)
        *p++ = *c == '.' ? separador : *c;
    *p = '"';
}

// Trend row r as "Data" has it, appended to out: a row read short keeps the elements it was
// read with.
void linhaDados(QByteArray& out, const TGrade& t, int r)
{
    const double dia = DataLinhaTendencia(t, r);
    const int n = t.Elementos(r) < 0 ? 4 + NumeroBandas : t.Elementos(r);
    if (dia <= 0 || n == 0) {
        out.append("[]", 2);
        return;
    }
    out.append('[');
    bool primeiro = true;
    elemento(out, primeiro);
    anexaData(out, dia);
    if (n > 1) {
        elemento(out, primeiro);
        out.append(t.Marcado(1, r) ? "true" : "false");
    }
    // Then RPM, temperature and the band values as kept, also those whose cell the table
    // leaves empty.
    const bool guardados = t.TemGuardados(r);
    for (int k = 2; k < n; ++k) {
        const int j = k - 4;
        texto(out, primeiro, k < 4 ? t.Texto(k, r) : guardados ? t.TextoGuardado(r, j) : t.Texto(4 + j, r));
    }
    fechaLinha(out, false);
}

// The elements of Bode row rb after its date (which is its trend row's), with the row's end,
// appended to out; a row read short keeps the elements it was read with.
void caudaBode(QByteArray& out, const TGrade& b, int rb)
{
    bool primeiro = false;
    const int n = b.Elementos(rb) < 0 ? ColunasBode - 1 : b.Elementos(rb);
    for (int c = 2; c < n + 1; ++c)
        texto(out, primeiro, b.Texto(c, rb));
    fechaLinha(out, false);
}

// The bytes a table keeps with row r under the key, made by escreve(out, t, r) when it has
// none: made in one buffer and kept beside the table's other rows (no allocation a row). The
// first row made sets room aside for the `depois` rows that follow it, which will be alike.
template <typename Escreve>
QByteArrayView guardada(const TGrade& t, int r, quint32 chave, Escreve escreve, int depois, bool& reservado)
{
    if (const QByteArrayView linha = t.Escrito(r, chave); !linha.isEmpty())
        return linha;
    thread_local QByteArray linha;
    linha.resize(0);
    escreve(linha, t, r);
    if (!reservado) {
        reservado = true;
        t.ReservaEscritos(linha.size() + qsizetype(depois) * (linha.size() + linha.size() / 4 + 16));
    }
    t.SetEscrito(r, chave, linha);
    return t.Escrito(r, chave);
}

// The rows of "Data" (or of "Bode" when bode is given), oldest first, inside their array.
void escreveLinhas(QByteArray& out, const TGrade& t, const TGrade* bode)
{
    const int ultima = t.RowCount() - 2;
    if (ultima < LinhaDadosTendencia) {
        out.append("[]", 2);
        return;
    }
    const quint32 chave = chaveDoFormato();
    bool reservado = false, reservadoBode = false;
    out.append('[');
    for (int r = ultima; r >= LinhaDadosTendencia; --r) {
        if (r != ultima)
            out.append(',');
        out.append(Linha, sizeof Linha - 1);
        const int depois = r - LinhaDadosTendencia;
        const QByteArrayView linha = guardada(t, r, chave, linhaDados, depois, reservado);
        if (!bode || linha.size() == 2) {  // a row without a date is "[]" in both arrays
            out.append(linha);
            continue;
        }
        const int rb = r - (LinhaDadosTendencia - LinhaDadosBode);
        const QByteArrayView cauda = guardada(*bode, rb, ChaveEscritoBode, caudaBode, depois, reservadoBode);
        // The date is the first element of the trend row: after "[" and the line end, a text.
        const qsizetype inicio = 1 + qsizetype(sizeof Elemento - 1);
        const qsizetype fim = linha.indexOf('"', inicio + 1) + 1;
        out.append('[').append(Elemento, sizeof Elemento - 1).append(linha.constData() + inicio, fim - inicio);
        out.append(cauda);
    }
    out.append("\r\n ]", 4);
}

void escreveChave(QByteArray& out, bool& primeiro, const std::string& chave)
{
    if (!primeiro)
        out.append(',');
    primeiro = false;
    out.append("\r\n ", 3);
    anexaTextoJson(out, QString::fromStdString(chave));
    out.append(": ", 2);
}

} // namespace

void EscreveTendencia(QByteArray& out, const Json& membros, const TGrade& tendencia, const TGrade& bode)
{
    out.resize(0);
    // Rows are alike: room for all of them at once.
    const int linhas = std::max(tendencia.RowCount() - 1 - LinhaDadosTendencia, 0);
    if (const qsizetype espaco = qsizetype(linhas) * 512 + 8192; out.capacity() < espaco)
        out.reserve(espaco);
    out.append('{');
    bool primeiro = true;
    for (auto it = membros.begin(); it != membros.end(); ++it) {
        escreveChave(out, primeiro, it.key());
        if (it.key() == "Data")
            escreveLinhas(out, tendencia, nullptr);
        else if (it.key() == "Bode")
            escreveLinhas(out, tendencia, &bode);
        else
            anexaJson(out, it.value(), 1);
    }
    out.append(primeiro ? "}" : "\r\n}");
}

QByteArray EscreveTendencia(const Json& membros, const TGrade& tendencia, const TGrade& bode)
{
    QByteArray out;
    EscreveTendencia(out, membros, tendencia, bode);
    return out;
}

void TTendenciaRetida::Retem(const QString& nome, const Json& raiz, const TIdentidadeArquivo& id)
{
    m_membros = Json::object();
    if (raiz.is_object())
        for (auto it = raiz.begin(); it != raiz.end(); ++it)
            m_membros[it.key()] = it.key() == "Data" || it.key() == "Bode" ? Json() : it.value();
    m_nome = nome;
    m_id = id;
    m_retido = m_id.existe;
    m_tabelas = false;
}

void TTendenciaRetida::RetemMembros(const QString& nome, Json membros, const TIdentidadeArquivo& id)
{
    m_membros = std::move(membros);
    m_nome = nome;
    m_id = id;
    m_retido = m_id.existe;
    m_tabelas = false;
}

void TTendenciaRetida::RetemEscrito(const QString& nome, Json membros, const TGrade& tendencia, const TGrade& bode)
{
    m_membros = std::move(membros);
    m_nome = nome;
    m_id = TIdentidadeArquivo::De(nome);
    m_retido = m_id.existe;
    ConfirmaTabelas(tendencia, bode);
}

bool TTendenciaRetida::Atual(const QString& nome) const
{
    return m_retido && nome == m_nome && TIdentidadeArquivo::De(nome) == m_id;
}

bool TTendenciaRetida::EmDiaComAsTabelas(const QString& nome, const TGrade& tendencia, const TGrade& bode) const
{
    return m_tabelas && m_revTendencia == tendencia.Revisao() && m_revBode == bode.Revisao() && Atual(nome);
}

void TTendenciaRetida::ConfirmaTabelas(const TGrade& tendencia, const TGrade& bode)
{
    m_tabelas = true;
    m_revTendencia = tendencia.Revisao();
    m_revBode = bode.Revisao();
    m_formato = chaveDoFormato();
}

std::optional<Json> TTendenciaRetida::Recente(const QString& nome, const TGrade& t, const TGrade& bode, size_t n) const
{
    if (!EmDiaComAsTabelas(nome, t, bode) || m_formato != chaveDoFormato())
        return std::nullopt;
    // The table holds the newest row first. When its dates never grow downwards, the reader's
    // order (by date, then by place) is the document's, and its newest rows are the last ones.
    const int ultima = t.RowCount() - 2;
    double anterior = std::numeric_limits<double>::infinity();
    for (int r = LinhaDadosTendencia; r <= ultima; ++r) {
        const double d = DataLinhaTendencia(t, r);
        if (d <= 0)
            continue;
        if (d > anterior)
            return std::nullopt;
        anterior = d;
    }
    std::vector<QByteArrayView> linhas;
    for (int r = LinhaDadosTendencia; r <= ultima && linhas.size() < n; ++r) {
        const QByteArrayView linha = t.Escrito(r, m_formato);
        if (linha.isEmpty())
            return std::nullopt;
        if (linha.size() > 2)  // "[]" is no row to the reader
            linhas.push_back(linha);
    }
    QByteArray bytes("{");
    if (const Json* bandas = membro(m_membros, "Bandas")) {
        bytes.append("\"Bandas\": ");
        anexaJson(bytes, *bandas, 1);
        bytes.append(',');
    }
    bytes.append("\"Data\": [");
    for (size_t k = linhas.size(); k-- > 0;)
        bytes.append(linhas[k]).append(k ? "," : "");
    bytes.append("]}");
    Json doc;
    if (!leJson(bytes, &doc))
        return std::nullopt;
    // Every row taken must be one the reader takes: a date it would skip leaves the choice
    // to the file.
    if (LinhasTendencia(JsonDoc(doc), "Data").size() != linhas.size())
        return std::nullopt;
    return doc;
}

} // namespace koru
