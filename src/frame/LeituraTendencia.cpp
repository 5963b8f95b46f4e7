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
    // Up to 15 digits without an exponent: the integer of the digits is exact in a double, and
    // so is the power of ten it is divided by, which gives the nearest double as from_chars does.
    if (digitos <= 15) {
        uint64_t inteiro = 0;
        int fracao = -1;
        bool simples = true;
        for (size_t j = buf[0] == '-' ? 1 : 0; j < k && simples; ++j) {
            if (buf[j] == '.')
                fracao = 0;
            else if (digito(buf[j])) {
                inteiro = inteiro * 10 + uint64_t(buf[j] - '0');
                if (fracao >= 0)
                    ++fracao;
            } else
                simples = false;
        }
        if (simples) {
            static constexpr double potencias[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7,
                                                   1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
            const double v = double(inteiro) / potencias[std::max(fracao, 0)];
            return buf[0] == '-' ? -v : v;
        }
    }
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

// The values an element of one column read last and lately, tried before the others: a column
// often holds the value of the row before, or one of a few it comes back to.
struct ValoresDaColuna {
    static constexpr size_t N = 16;
    ChaveTexto ultima;
    uint32_t valorUltima = 0;
    ChaveTexto chaves[N];
    uint32_t valores[N] = {};
};

// The values of one document by their bytes: a value the document repeats (a speed, a level
// that did not change) becomes one shared value instead of one text per element.
class Textos {
public:
    Textos(char16_t separador, std::vector<TCampoLido>& valores)
        : m_separador(separador), m_valores(valores), m_entradas(armazem().entradas), m_chaves(armazem().chaves),
          m_literais(armazem().literais)
    {
        // The room of the document before, emptied.
        if (m_entradas.size() < 1024 || m_entradas.size() > (size_t(1) << 16))
            m_entradas.assign(1024, Entrada());
        else
            std::fill(m_entradas.begin(), m_entradas.end(), Entrada());
        m_chaves.clear();
        m_literais.clear();
    }

    uint32_t campo(std::string_view s, ValoresDaColuna* coluna = nullptr)
    {
        return campo(s, s.size() > ChaveTexto::Maximo ? ChaveTexto() : ChaveTexto::De(s), coluna);
    }
    // The same with the key of s (ChaveTexto::De(s) where s is short enough, else none).
    uint32_t campo(std::string_view s, const ChaveTexto& k, ValoresDaColuna* coluna)
    {
        if (s.size() > ChaveTexto::Maximo || m_usadas >= Maximo)
            return novo(campoDeTexto(s, m_separador), literal(s));
        if (coluna && coluna->ultima == k)
            return coluna->valorUltima;
        const uint64_t h = k.hash();
        const size_t j = size_t(h >> 60) % ValoresDaColuna::N;
        if (coluna && coluna->chaves[j] == k) {
            coluna->ultima = k;
            coluna->valorUltima = coluna->valores[j];
            return coluna->valores[j];
        }
        const uint32_t marca = uint32_t(h >> 32);
        uint32_t valor = Nenhum;
        for (size_t i = size_t(h) & (m_entradas.size() - 1);; i = (i + 1) & (m_entradas.size() - 1)) {
            Entrada& e = m_entradas[i];
            if (e.valor == Nenhum) {
                valor = novo(campoDeTexto(s, m_separador), literal(s));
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
        if (coluna) {
            coluna->ultima = k;
            coluna->chaves[j] = k;
            coluna->valorUltima = valor;
            coluna->valores[j] = valor;
        }
        return valor;
    }

    uint32_t novo(TCampoLido c, bool literal = false)
    {
        m_valores.push_back(std::move(c));
        m_literais.push_back(literal);
        return uint32_t(m_valores.size() - 1);
    }
    // The text of the value as a table shows it is the document's text, and the writer writes it
    // as it stands.
    bool literal(uint32_t v) const { return m_literais[v] != 0; }

private:
    static constexpr uint32_t Nenhum = ~0u;
    struct Entrada {
        uint32_t marca = 0;  // the high half of its hash
        uint32_t valor = Nenhum;
    };
    static constexpr size_t Maximo = 1 << 16;

    // Printable ASCII without a character the writer escapes, not empty (which reads "0"), whose
    // decimal separators are the system's (the others are made it).
    bool literal(std::string_view s) const
    {
        if (s.empty())
            return false;
        for (const char c : s) {
            const auto u = static_cast<unsigned char>(c);
            if (u < 0x20 || u >= 0x7F || c == '"' || c == '\\' || c == '/')
                return false;
            if ((c == '.' || c == ',') && char16_t(u) != m_separador)
                return false;
        }
        return true;
    }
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

    // The room of the lists, kept from one document to the next (a long one needs a megabyte,
    // which fresh memory would have the system clear page by page).
    struct Armazem {
        std::vector<Entrada> entradas;
        std::vector<ChaveTexto> chaves;
        std::vector<uint8_t> literais;
    };
    static Armazem& armazem()
    {
        thread_local Armazem a;
        return a;
    }

    char16_t m_separador;
    std::vector<TCampoLido>& m_valores;
    std::vector<Entrada>& m_entradas;
    std::vector<ChaveTexto>& m_chaves;  // of the values found by their bytes
    std::vector<uint8_t>& m_literais;   // of every value
    size_t m_usadas = 0;
};

// Element k >= 1 of a row as LinhasTendencia takes it (JsonDoc::asString, then the separator),
// as the number of its value.
uint32_t campo(simdjson::dom::element e, Textos& textos, ValoresDaColuna& coluna)
{
    using T = simdjson::dom::element_type;
    switch (e.type()) {
    case T::STRING: return textos.campo(e.get_string().value_unsafe(), &coluna);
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

// The bytes of the document walked beside its parsed values, to find where each row is. The
// parser took the document whole: the walk only steps over what it holds, and stops (nothing
// more is found) at anything it did not expect.
class Bruto {
public:
    Bruto(const char* base, const char* inicio, const char* fim) : m_base(base), m_p(inicio), m_fim(fim) {}

    const char* pos() const { return m_p; }
    const char* fim() const { return m_fim; }
    void vai(const char* p) { m_p = p; }
    uint32_t deslocamento(const char* p) const { return uint32_t(p - m_base); }

    void brancos()
    {
        if (m_p)
            while (m_p < m_fim && (*m_p == ' ' || *m_p == '\n' || *m_p == '\r' || *m_p == '\t'))
                ++m_p;
    }
    void espera(char c)
    {
        brancos();
        if (m_p && m_p < m_fim && *m_p == c)
            ++m_p;
        else
            m_p = nullptr;
    }
    void pulaTexto()
    {
        if (!m_p || m_p >= m_fim || *m_p != '"') {
            m_p = nullptr;
            return;
        }
        for (++m_p; m_p < m_fim; ++m_p) {
            if (*m_p == '\\')
                ++m_p;
            else if (*m_p == '"') {
                ++m_p;
                return;
            }
        }
        m_p = nullptr;
    }
    void pulaValor()
    {
        brancos();
        if (!m_p || m_p >= m_fim) {
            m_p = nullptr;
            return;
        }
        if (*m_p == '"') {
            pulaTexto();
            return;
        }
        if (*m_p != '[' && *m_p != '{') {
            while (m_p < m_fim && !std::strchr(",]} \t\r\n", *m_p))
                ++m_p;
            return;
        }
        int nivel = 0;
        while (m_p && m_p < m_fim) {
            const char c = *m_p;
            if (c == '"') {
                pulaTexto();
                continue;
            }
            ++m_p;
            if (c == '[' || c == '{')
                ++nivel;
            else if ((c == ']' || c == '}') && --nivel == 0)
                return;
        }
        m_p = nullptr;
    }

private:
    const char* m_base;
    const char* m_p;  // null once lost
    const char* m_fim;
};

// The writer's separators of a row's elements and of its end.
constexpr char PrimeiroElemento[] = "[\r\n   ";
constexpr char OutroElemento[] = ",\r\n   ";
constexpr char FimDaLinha[] = "\r\n  ]";

[[gnu::always_inline]] inline bool em(const char* p, const char* fim, const char* esperado, size_t n)
{
    return size_t(fim - p) >= n && std::memcmp(p, esperado, n) == 0;
}

// A text element at p whose bytes are `"` s `"`, s holding neither '"' nor '\\': its end, else
// null. k is the key of s when it is short enough.
[[gnu::always_inline]] inline const char* textoComoEsta(const char* p, const char* fim, std::string_view s,
                                                      const ChaveTexto& k)
{
    if (size_t(fim - p) < s.size() + 2 || p[0] != '"' || p[1 + s.size()] != '"')
        return nullptr;
    const bool iguais = s.size() <= ChaveTexto::Maximo ? ChaveTexto::De({p + 1, s.size()}) == k
                                                      : std::memcmp(p + 1, s.data(), s.size()) == 0;
    return iguais ? p + 2 + s.size() : nullptr;
}

const char* textoComoEsta(const char* p, const char* fim, std::string_view s)
{
    return textoComoEsta(p, fim, s, s.size() <= ChaveTexto::Maximo ? ChaveTexto::De(s) : ChaveTexto());
}

bool semEscapes(std::string_view s)
{
    for (const char c : s)
        if (c == '"' || c == '\\')
            return false;
    return true;
}

// A date text as the writer writes the day number it reads: a number of 5 to 15 digits without
// leading zeros, the system's separator, no trailing zeros after it (FloatToStr's form). Any
// decimal of up to 15 digits comes back from its double as it was.
bool dataComoOEscritor(std::string_view s, char16_t separador)
{
    if (s.empty() || s[0] < '1' || s[0] > '9')
        return false;
    size_t inteiros = s.size(), digitos = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (digito(c)) {
            ++digitos;
        } else if ((c == '.' || c == ',') && char16_t(c) == separador && inteiros == s.size()) {
            inteiros = i;
        } else {
            return false;
        }
    }
    if (digitos > 15 || inteiros < 5)
        return false;
    return inteiros == s.size() || (inteiros + 1 < s.size() && s.back() != '0');
}

// The rows of one array: those with a date above 40000, ordered by date (stable), with at most
// `maximo` elements after the date. The walk, at the array, finds where the rows are whose
// bytes are the writer's.
void linhas(simdjson::dom::array todas, int maximo, bool dados, Textos& textos, char16_t separador,
            std::vector<TLinhaLida>& out, std::vector<uint32_t>& campos, Bruto& bruto)
{
    using T = simdjson::dom::element_type;
    out.reserve(todas.size());
    bool ordenado = true;
    ValoresDaColuna colunas[std::max(CamposLidosDados, CamposLidosBode)];
    const char* const fim = bruto.fim();
    bruto.espera('[');
    bool primeira = true;
    for (simdjson::dom::element linha : todas) {
        if (!primeira)
            bruto.espera(',');
        primeira = false;
        bruto.brancos();
        const char* const inicio = bruto.pos();
        if (linha.type() != T::ARRAY) {
            bruto.pulaValor();
            continue;
        }
        const simdjson::dom::array a = linha.get_array().value_unsafe();
        const size_t n = a.size();
        auto it = a.begin();
        const double d = n == 0 ? 0.0 : dataDoElemento(*it);
        if (!(d > DataMinima && d < DataMaxima)) {
            bruto.pulaValor();
            continue;
        }
        TLinhaLida l;
        l.Data = d;
        l.Elementos = int(std::min<size_t>(n, size_t(std::numeric_limits<int>::max())));
        l.Primeiro = uint32_t(campos.size());
        // The row as the writer writes it, element by element: q where the next one goes.
        const char* q = inicio && n <= size_t(maximo) + 1 && em(inicio, fim, PrimeiroElemento, 6) ? inicio + 6 : nullptr;
        if (q) {
            if ((*it).type() != T::STRING) {
                q = nullptr;
            } else {
                const std::string_view s = (*it).get_string().value_unsafe();
                q = (dados ? dataComoOEscritor(s, separador) : semEscapes(s)) ? textoComoEsta(q, fim, s) : nullptr;
            }
        }
        const char* const depoisDaData = q;
        ++it;
        for (int k = 0; k < maximo && it != a.end(); ++k, ++it) {
            const simdjson::dom::element e = *it;
            if (dados && k == 0)
                l.Incluida = incluida(e);
            const bool texto = e.type() == T::STRING;
            const std::string_view s = texto ? e.get_string().value_unsafe() : std::string_view();
            const ChaveTexto chave = texto && s.size() <= ChaveTexto::Maximo ? ChaveTexto::De(s) : ChaveTexto();
            const uint32_t v = texto ? textos.campo(s, chave, &colunas[size_t(k)]) : campo(e, textos, colunas[size_t(k)]);
            campos.push_back(v);
            ++l.Campos;
            if (!q)
                continue;
            if (!em(q, fim, OutroElemento, 6)) {
                q = nullptr;
            } else if (dados && k == 0) {
                // The inclusion as true or false, never a text.
                const bool sim = e.type() == T::BOOL && e.get_bool().value_unsafe();
                q = e.type() != T::BOOL          ? nullptr
                    : em(q + 6, fim, sim ? "true" : "false", sim ? 4 : 5) ? q + 6 + (sim ? 4 : 5)
                                                                         : nullptr;
            } else {
                q = texto && textos.literal(v) ? textoComoEsta(q + 6, fim, s, chave) : nullptr;
            }
        }
        if (q && em(q, fim, FimDaLinha, 5)) {
            const char* const comeco = dados ? inicio : depoisDaData;
            l.Inicio = bruto.deslocamento(comeco);
            l.Tamanho = uint32_t(q + 5 - comeco);
            bruto.vai(q + 5);
        } else {
            bruto.vai(inicio);
            bruto.pulaValor();
        }
        if (!out.empty() && d < out.back().Data)
            ordenado = false;
        out.push_back(l);
    }
    bruto.espera(']');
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
        // The members in their order: 0 another, 1 "Data", 2 "Bode".
        std::vector<uint8_t> ordem;
        const simdjson::dom::object objeto = raiz.get_object().value_unsafe();
        for (const auto [chave, v] : objeto) {
            std::string k(chave);
            if (membros.contains(k))
                return false;
            if (k == "Data" || k == "Bode") {
                if (v.type() != simdjson::dom::element_type::ARRAY)
                    return false;  // refused: the document reader tells why
                (k == "Data" ? dados : bode) = v;
                ordem.push_back(k == "Data" ? 1 : 2);
                membros[std::move(k)] = Json();
            } else {
                ordem.push_back(0);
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
        if (std::find(ordem.begin(), ordem.end(), uint8_t(1)) != ordem.end())
            out.Campos.reserve(dados.get_array().value_unsafe().size() * size_t(CamposLidosDados + CamposLidosBode));
        // The rows in the order of the document, walking its bytes beside them (rows' places are
        // counted in 32 bits).
        const bool marca = n >= 3 && std::memcmp(p, "\xEF\xBB\xBF", 3) == 0;
        Bruto bruto(p, n < (size_t(1) << 32) ? p + (marca ? 3 : 0) : nullptr, p + n);
        bruto.espera('{');
        for (size_t m = 0; m < ordem.size(); ++m) {
            if (m > 0)
                bruto.espera(',');
            bruto.brancos();
            bruto.pulaTexto();
            bruto.espera(':');
            if (ordem[m] == 0)
                bruto.pulaValor();
            else if (ordem[m] == 1)
                linhas(dados.get_array().value_unsafe(), CamposLidosDados, true, textos, separador, out.Dados, out.Campos, bruto);
            else
                linhas(bode.get_array().value_unsafe(), CamposLidosBode, false, textos, separador, out.Bode, out.Campos, bruto);
        }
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
        // Read into the buffer of the document before, unless tables hold it (see
        // TLinhaLida::Inicio).
        QByteArray& bytes = lida.Bytes;
        if (!bytes.isDetached()) {
            // Two buffers take turns while tables let go of the one before (a document read
            // again and again); fresh memory only while tables hold both.
            thread_local QByteArray outro;
            if (outro.isDetached())
                std::swap(bytes, outro);
            else {
                outro = bytes;
                bytes = QByteArray();
            }
        }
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
    lida.Bytes = bytes;
    if (direto && leDireto(bytes.constData(), size_t(bytes.size()), lida))
        return lida;
    lida.Bytes = QByteArray();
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
