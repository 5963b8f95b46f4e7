#include "frame/LeituraTendencia.h"

#include "core/Geral.h"
#include "platform/FormatSettings.h"
#include "platform/IniFile.h"
#include "platform/JsonRapido.h"
#include "platform/Translate.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string_view>

namespace koru {

namespace {

constexpr double Desconhecido = std::numeric_limits<double>::quiet_NaN();
// Day numbers beyond 31 December 9999 are no dates either (as LinhasTendencia).
constexpr double DataMaxima = 2958466.0;

// A refusal of the fast reader: the document goes the other way.
struct Recusa {};

bool ascii(std::string_view s)
{
    for (const char c : s)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

bool brancoAscii(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

bool digito(char c) { return c >= '0' && c <= '9'; }

// The number of a text read as LeReal reads it (blanks around it ignored, "." or "," as the
// separator), where the text is plain ASCII "[sign]digits[sep digits][e[sign]digits]": NaN for
// anything else, which is left to LeReal. An empty text reads 0.
double numeroSimples(std::string_view s)
{
    size_t i = 0, n = s.size();
    while (i < n && (s[i] == ' ' || s[i] == '\t'))
        ++i;
    while (n > i && (s[n - 1] == ' ' || s[n - 1] == '\t'))
        --n;
    if (i == n)
        return 0;
    char buf[64];
    size_t k = 0;
    if (s[i] == '+' || s[i] == '-') {
        if (s[i] == '-')
            buf[k++] = '-';
        ++i;
    }
    int digitos = 0;
    const auto copia = [&](char c) {
        if (k >= sizeof buf)
            return false;
        buf[k++] = c;
        return true;
    };
    if (i < n && !digito(s[i]) && s[i] != '.' && s[i] != ',')
        return Desconhecido;
    if (i < n && (s[i] == '.' || s[i] == ','))
        if (!copia('0'))
            return Desconhecido;
    while (i < n && digito(s[i])) {
        if (!copia(s[i++]))
            return Desconhecido;
        ++digitos;
    }
    if (i < n && (s[i] == '.' || s[i] == ',')) {
        ++i;
        const size_t ponto = k;
        if (!copia('.'))
            return Desconhecido;
        int fracao = 0;
        while (i < n && digito(s[i])) {
            if (!copia(s[i++]))
                return Desconhecido;
            ++fracao;
        }
        if (fracao == 0)
            k = ponto;
        digitos += fracao;
    }
    if (digitos == 0)
        return Desconhecido;
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (!copia('e'))
            return Desconhecido;
        if (i < n && (s[i] == '+' || s[i] == '-')) {
            if (s[i] == '-' && !copia('-'))
                return Desconhecido;
            ++i;
        }
        int expoente = 0;
        while (i < n && digito(s[i])) {
            if (!copia(s[i++]))
                return Desconhecido;
            ++expoente;
        }
        if (expoente == 0)
            return Desconhecido;
    }
    if (i != n)
        return Desconhecido;
    double v = 0;
    const auto r = std::from_chars(buf, buf + k, v);
    if (r.ec != std::errc() || r.ptr != buf + k || !std::isfinite(v))
        return Desconhecido;
    return v;
}

// The texts every document repeats, shared rather than made again.
const QString& textoZero()
{
    static const QString t = QStringLiteral("0");
    return t;
}

// A text of the document as an element of a row: "." and "," made the system's separator, an
// empty text made "0"; with the number a cell showing it reads.
TCampoLido campoDeTexto(std::string_view s, char16_t separador)
{
    if (s.empty())
        return {textoZero(), 0};
    if (!ascii(s)) {
        QString t = QString::fromUtf8(s.data(), qsizetype(s.size()));
        AjustaSeparadorDecimal(t);
        return {std::move(t), Desconhecido};
    }
    if (s.size() == 1 && s[0] == '0')
        return {textoZero(), 0};
    QString t(qsizetype(s.size()), Qt::Uninitialized);
    char16_t* d = reinterpret_cast<char16_t*>(t.data());
    for (const char c : s)
        *d++ = c == '.' || c == ',' ? separador : char16_t(static_cast<unsigned char>(c));
    return {std::move(t), numeroSimples(s)};
}

TCampoLido campoDeTexto(QString t)
{
    AjustaSeparadorDecimal(t);
    return {std::move(t), Desconhecido};
}

// The bytes of a short text as its length and three words: the words are loads of its bytes,
// overlapping where it is shorter than them, which for a given length tell every byte.
struct ChaveTexto {
    uint64_t w[3] = {0, 0, 0};
    uint32_t n = ~0u;  // none

    static constexpr size_t Maximo = 24;

    static ChaveTexto De(std::string_view s)
    {
        const auto carrega64 = [](const char* p) {
            uint64_t v;
            std::memcpy(&v, p, 8);
            return v;
        };
        const auto carrega32 = [](const char* p) {
            uint32_t v;
            std::memcpy(&v, p, 4);
            return uint64_t(v);
        };
        ChaveTexto k;
        const char* p = s.data();
        const size_t n = s.size();
        k.n = uint32_t(n);
        if (n >= 16) {
            k.w[0] = carrega64(p);
            k.w[1] = carrega64(p + 8);
            k.w[2] = carrega64(p + n - 8);
        } else if (n >= 8) {
            k.w[0] = carrega64(p);
            k.w[1] = carrega64(p + n - 8);
        } else if (n >= 4) {
            k.w[0] = carrega32(p) | (carrega32(p + n - 4) << 32);
        } else if (n > 0) {
            k.w[0] = uint64_t(uint8_t(p[0])) | uint64_t(uint8_t(p[n / 2])) << 8 | uint64_t(uint8_t(p[n - 1])) << 16;
        }
        return k;
    }
    bool operator==(const ChaveTexto& o) const
    {
        return n == o.n && w[0] == o.w[0] && w[1] == o.w[1] && w[2] == o.w[2];
    }
    uint64_t hash() const
    {
        uint64_t h = (w[0] ^ 0x9E3779B97F4A7C15ull) * 0xBF58476D1CE4E5B9ull;
        h = (h ^ w[1] ^ (h >> 31)) * 0x94D049BB133111EBull;
        h = (h ^ w[2] ^ n ^ (h >> 29)) * 0xBF58476D1CE4E5B9ull;
        return h ^ (h >> 32);
    }
};

// The value an element of one column last read, tried before the others: a column often holds
// the value of the row before.
struct UltimoValor {
    ChaveTexto chave;
    uint32_t valor = 0;
};

// The values of one document by their bytes: a value the document repeats (a speed, a level
// that did not change) becomes one shared value instead of one text per element.
class Textos {
public:
    Textos(char16_t separador, std::vector<TCampoLido>& valores)
        : m_separador(separador), m_valores(valores), m_entradas(1024)
    {
    }

    uint32_t campo(std::string_view s, UltimoValor* ultimo = nullptr)
    {
        if (s.size() > ChaveTexto::Maximo || m_usadas >= Maximo)
            return novo(campoDeTexto(s, m_separador));
        const ChaveTexto k = ChaveTexto::De(s);
        if (ultimo && ultimo->chave == k)
            return ultimo->valor;
        const uint64_t h = k.hash();
        const uint32_t marca = uint32_t(h >> 32);
        uint32_t valor = Nenhum;
        for (size_t i = size_t(h) & (m_entradas.size() - 1);; i = (i + 1) & (m_entradas.size() - 1)) {
            Entrada& e = m_entradas[i];
            if (e.valor == Nenhum) {
                valor = novo(campoDeTexto(s, m_separador));
                e = {marca, valor};
                m_chaves.resize(m_valores.size());
                m_chaves[valor] = k;
                if (++m_usadas * 2 > m_entradas.size())
                    cresce();
                break;
            }
            if (e.marca == marca && m_chaves[e.valor] == k) {
                valor = e.valor;
                break;
            }
        }
        if (ultimo)
            *ultimo = {k, valor};
        return valor;
    }

    uint32_t novo(TCampoLido c)
    {
        m_valores.push_back(std::move(c));
        return uint32_t(m_valores.size() - 1);
    }

private:
    static constexpr uint32_t Nenhum = ~0u;
    struct Entrada {
        uint32_t marca = 0;  // the high half of its hash
        uint32_t valor = Nenhum;
    };
    static constexpr size_t Maximo = 1 << 16;

    void cresce()
    {
        std::vector<Entrada> velhas(m_entradas.size() * 2);
        velhas.swap(m_entradas);
        for (const Entrada& e : velhas) {
            if (e.valor == Nenhum)
                continue;
            size_t i = size_t(m_chaves[e.valor].hash()) & (m_entradas.size() - 1);
            while (m_entradas[i].valor != Nenhum)
                i = (i + 1) & (m_entradas.size() - 1);
            m_entradas[i] = e;
        }
    }

    char16_t m_separador;
    std::vector<TCampoLido>& m_valores;
    std::vector<Entrada> m_entradas;
    std::vector<ChaveTexto> m_chaves;  // of the values found by their bytes
    size_t m_usadas = 0;
};

// Element k >= 1 of a row as LinhasTendencia takes it (JsonDoc::asString, then the separator),
// as the number of its value.
uint32_t campo(simdjson::dom::element e, Textos& textos, UltimoValor& ultimo)
{
    using T = simdjson::dom::element_type;
    switch (e.type()) {
    case T::STRING: return textos.campo(e.get_string().value_unsafe(), &ultimo);
    case T::INT64: return textos.novo(campoDeTexto(QString::number(qint64(e.get_int64().value_unsafe()))));
    case T::UINT64: return textos.novo(campoDeTexto(QString::number(quint64(e.get_uint64().value_unsafe()))));
    case T::DOUBLE: {
        const double d = e.get_double().value_unsafe();
        // "-0" is an integer to the document reader and -0.0 here: which it was is not known.
        if (d == 0 && std::signbit(d))
            throw Recusa{};
        return textos.novo(campoDeTexto(IniFile::formataFloat(d, QLatin1Char('.'))));
    }
    case T::BOOL: {
        static const QString verdade = QStringLiteral("true"), falso = QStringLiteral("false");
        return textos.novo({e.get_bool().value_unsafe() ? verdade : falso, Desconhecido});
    }
    default: return textos.campo({});  // null, arrays and objects read as an empty text
    }
}

// A date text of the document (DataDoElementoTendencia): a date-time in the system's format is
// tried first, then a number with either separator. A number text that starts with a sign, or
// whose first number is above 31 or longer than nine digits, is no date TryStrToDateTime takes
// (day, month and hour all stop at 31, and it reads no longer numbers): such texts, which are
// what the program writes, are read as numbers at once.
double dataDeTexto(std::string_view s)
{
    if (ascii(s)) {
        size_t i = 0, n = s.size();
        while (i < n && brancoAscii(s[i]))
            ++i;
        while (n > i && brancoAscii(s[n - 1]))
            --n;
        const std::string_view t = s.substr(i, n - i);
        size_t digitos = 0;
        qint64 valor = 0;
        while (digitos < t.size() && digito(t[digitos]) && digitos < 10)
            valor = valor * 10 + (t[digitos++] - '0');
        const bool semData = !t.empty() && (t[0] == '-' || t[0] == '+' || digitos > 9 || valor > 31);
        if (semData && t.find_first_of(" \t") == std::string_view::npos) {
            const double v = numeroSimples(t);
            if (!std::isnan(v))
                return v;
        }
    }
    return DataDoElementoTendencia(Json(std::string(s)));
}

double dataDoElemento(simdjson::dom::element e)
{
    using T = simdjson::dom::element_type;
    switch (e.type()) {
    case T::STRING: return dataDeTexto(e.get_string().value_unsafe());
    case T::INT64: return double(e.get_int64().value_unsafe());
    case T::UINT64: return double(e.get_uint64().value_unsafe());
    case T::DOUBLE: return e.get_double().value_unsafe();
    default: return 0;  // booleans, null, arrays and objects are no date
    }
}

bool incluida(simdjson::dom::element e)
{
    using T = simdjson::dom::element_type;
    if (e.type() == T::BOOL)
        return e.get_bool().value_unsafe();
    if (e.type() != T::STRING)
        return false;
    const std::string_view s = e.get_string().value_unsafe();
    if (!ascii(s))
        return QString::fromUtf8(s.data(), qsizetype(s.size())).compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0;
    return s.size() == 4 && (s[0] | 0x20) == 't' && (s[1] | 0x20) == 'r' && (s[2] | 0x20) == 'u' && (s[3] | 0x20) == 'e';
}

// The rows of one array: those with a date above 40000, ordered by date (stable), with at most
// `maximo` elements after the date.
void linhas(simdjson::dom::array todas, int maximo, bool dados, Textos& textos, std::vector<TLinhaLida>& out,
            std::vector<uint32_t>& campos)
{
    out.reserve(todas.size());
    bool ordenado = true;
    UltimoValor ultimos[std::max(CamposLidosDados, CamposLidosBode)];
    for (simdjson::dom::element linha : todas) {
        if (linha.type() != simdjson::dom::element_type::ARRAY)
            continue;
        const simdjson::dom::array a = linha.get_array().value_unsafe();
        const size_t n = a.size();
        if (n == 0)
            continue;
        auto it = a.begin();
        const double d = dataDoElemento(*it);
        if (!(d > DataMinima && d < DataMaxima))
            continue;
        TLinhaLida l;
        l.Data = d;
        l.Elementos = int(std::min<size_t>(n, size_t(std::numeric_limits<int>::max())));
        l.Primeiro = uint32_t(campos.size());
        ++it;
        for (int k = 0; k < maximo && it != a.end(); ++k, ++it) {
            if (dados && k == 0)
                l.Incluida = incluida(*it);
            campos.push_back(campo(*it, textos, ultimos[size_t(k)]));
            ++l.Campos;
        }
        if (!out.empty() && d < out.back().Data)
            ordenado = false;
        out.push_back(l);
    }
    if (!ordenado)
        std::stable_sort(out.begin(), out.end(), [](const TLinhaLida& a, const TLinhaLida& b) { return a.Data < b.Data; });
}

// Half a surrogate pair in an escape reads as U+FFFD in the document reader; any escape of a
// surrogate is left to it.
bool temEscapeDeSurrogate(const char* p, size_t n)
{
    for (const char* q = p; (q = static_cast<const char*>(std::memchr(q, '\\', size_t(p + n - q)))) != nullptr;) {
        if (q + 4 < p + n && q[1] == 'u' && (q[2] == 'd' || q[2] == 'D')
            && std::strchr("89abcdefABCDEF", q[3]) != nullptr && q[3] != '\0')
            return true;
        q += 2;
        if (q >= p + n)
            break;
    }
    return false;
}

// The fast reading of the document's bytes; false when they are left to the document reader.
bool leDireto(const char* p, size_t n, TTendenciaLida& out, bool folga = false)
{
    if (temEscapeDeSurrogate(p, n))
        return false;
    thread_local AnalisadorJson analisador;
    simdjson::dom::element raiz;
    if (!analisador.analisa(QByteArrayView(p, qsizetype(n)), raiz, folga))
        return false;
    if (raiz.type() != simdjson::dom::element_type::OBJECT)
        return false;
    try {
        Json membros = Json::object();
        simdjson::dom::element dados, bode;
        bool temDados = false, temBode = false;
        const simdjson::dom::object objeto = raiz.get_object().value_unsafe();
        for (const auto [chave, v] : objeto) {
            std::string k(chave);
            if (membros.contains(k))
                return false;
            if (k == "Data" || k == "Bode") {
                if (v.type() != simdjson::dom::element_type::ARRAY)
                    return false;  // refused: the document reader tells why
                (k == "Data" ? dados : bode) = v;
                (k == "Data" ? temDados : temBode) = true;
                membros[std::move(k)] = Json();
            } else {
                membros[std::move(k)] = arvoreJson(v);
            }
        }
        const char16_t separador = FormatSettings::current().decimalSeparator().unicode();
        // The lists keep their room from one document to the next.
        out.Estado = TEstadoTendencia::Lido;
        out.Erro.clear();
        out.Membros = std::move(membros);
        out.Dados.clear();
        out.Bode.clear();
        out.Valores.clear();
        out.Campos.clear();
        Textos textos(separador, out.Valores);
        if (temDados) {
            out.Campos.reserve(dados.get_array().value_unsafe().size() * size_t(CamposLidosDados + CamposLidosBode));
            linhas(dados.get_array().value_unsafe(), CamposLidosDados, true, textos, out.Dados, out.Campos);
        }
        if (temBode)
            linhas(bode.get_array().value_unsafe(), CamposLidosBode, false, textos, out.Bode, out.Campos);
        return true;
    } catch (const Recusa&) {
        return false;
    }
}

// The rows of LinhasTendencia in the reader's form.
void dasLinhas(const std::vector<TLinhaDocumento>& de, int maximo, bool dados, std::vector<TLinhaLida>& out,
               TTendenciaLida& lida)
{
    out.reserve(de.size());
    for (const TLinhaDocumento& d : de) {
        TLinhaLida l;
        l.Data = d.Data;
        l.Elementos = int(d.Campos.size()) + 1;
        l.Primeiro = uint32_t(lida.Campos.size());
        l.Incluida = dados && d.Campos.value(0).compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0;
        for (int k = 0; k < maximo && k < d.Campos.size(); ++k) {
            lida.Campos.push_back(uint32_t(lida.Valores.size()));
            lida.Valores.push_back({d.Campos[k], Desconhecido});
            ++l.Campos;
        }
        out.push_back(l);
    }
}

TTendenciaLida doDocumento(TEstadoTendencia estado, const JsonDoc& doc, QString erro)
{
    TTendenciaLida lida;
    lida.Estado = estado;
    lida.Erro = std::move(erro);
    if (estado != TEstadoTendencia::Lido)
        return lida;
    const Json& raiz = doc.root();
    for (auto it = raiz.begin(); it != raiz.end(); ++it)
        lida.Membros[it.key()] = it.key() == "Data" || it.key() == "Bode" ? Json() : it.value();
    dasLinhas(LinhasTendencia(doc, "Data"), CamposLidosDados, true, lida.Dados, lida);
    dasLinhas(LinhasTendencia(doc, "Bode"), CamposLidosBode, false, lida.Bode, lida);
    return lida;
}

} // namespace

TTendenciaLida LeTendenciaPeloDocumento(const QString& nome)
{
    JsonDoc doc;
    QString erro;
    const TEstadoTendencia estado = CarregaTendencia(nome, doc, &erro);
    return doDocumento(estado, doc, std::move(erro));
}

void LeTendencia(const QString& nome, TTendenciaLida& lida)
{
    const QFileInfo info(nome);
    if (!info.exists() && !info.isSymLink()) {
        lida = TTendenciaLida();
        return;
    }
    QFile f(nome);
    if (f.open(QIODevice::ReadOnly)) {
        // Read into a buffer kept from one document to the next.
        thread_local QByteArray bytes;
        const qint64 tamanho = f.size();
        if (tamanho >= 0 && tamanho < (qint64(1) << 31)) {
            // With room after the bytes that the parser may read, so that it takes them as they are.
            bytes.reserve(qsizetype(tamanho) + qsizetype(simdjson::SIMDJSON_PADDING));
            bytes.resize(qsizetype(tamanho));
            if (f.read(bytes.data(), tamanho) == tamanho && f.atEnd()
                && leDireto(bytes.constData(), size_t(bytes.size()), lida, true))
                return;
        }
    }
    lida = LeTendenciaPeloDocumento(nome);
}

TTendenciaLida LeTendencia(const QString& nome)
{
    TTendenciaLida lida;
    LeTendencia(nome, lida);
    return lida;
}

TTendenciaLida LeTendenciaDeBytes(const QByteArray& bytes, bool direto)
{
    TTendenciaLida lida;
    if (direto && leDireto(bytes.constData(), size_t(bytes.size()), lida))
        return lida;
    JsonDoc lido;
    QString erro;
    if (!lido.parse(bytes, &erro))
        return doDocumento(TEstadoTendencia::Ilegivel, lido, erro);
    const Json& raiz = lido.root();
    const bool valido = raiz.is_object() && (!raiz.contains("Data") || raiz.at("Data").is_array())
                        && (!raiz.contains("Bode") || raiz.at("Bode").is_array());
    if (!valido)
        return doDocumento(TEstadoTendencia::Ilegivel, lido, tr_("Documento inválido"));
    return doDocumento(TEstadoTendencia::Lido, lido, QString());
}

} // namespace koru
