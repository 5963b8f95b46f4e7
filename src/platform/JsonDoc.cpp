#include "platform/JsonDoc.h"

#include "platform/AtomicSave.h"
#include "platform/IniFile.h"
#include "platform/JsonRapido.h"
#include "platform/Translate.h"

#include <QFile>
#include <QStringDecoder>

#include <cmath>
#include <optional>
#include <vector>

namespace koru {

// ---------------------------------------------------------------- reading

QString decodificaDocumento(const QByteArray& bytes)
{
    if (bytes.startsWith("\xFF\xFE")) {
        const QByteArray body = bytes.mid(2);
        return QString::fromUtf16(reinterpret_cast<const char16_t*>(body.constData()), body.size() / 2);
    }
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return QString::fromLatin1(bytes);
}

namespace {

bool tooDeep(const std::string& s)
{
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > ProfundidadeMaximaJson)
                return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The value of the "\uXXXX" escape at s[i], or -1.
int escapeU(const std::string& s, size_t i)
{
    if (i + 6 > s.size() || s[i] != '\\' || s[i + 1] != 'u')
        return -1;
    int v = 0;
    for (size_t k = i + 2; k < i + 6; ++k) {
        const int d = hexDigit(s[k]);
        if (d < 0)
            return -1;
        v = v * 16 + d;
    }
    return v;
}

// Writers that keep text as UTF-16 escape each code unit, so a text cut inside a surrogate
// pair leaves half a pair in the document. The parser refuses such an escape and with it the
// whole document; the half becomes U+FFFD instead, and everything else reads as written.
std::string semSurrogatesSoltos(const std::string& s)
{
    if (s.find("\\u") == std::string::npos)
        return s;
    std::string out;
    out.reserve(s.size());
    bool inString = false;
    for (size_t i = 0; i < s.size();) {
        const char c = s[i];
        if (!inString || c != '\\') {
            if (c == '"')
                inString = !inString;
            out.push_back(c);
            ++i;
            continue;
        }
        const int v = escapeU(s, i);
        if (v < 0) {  // another escape: copied with the character it escapes
            out.append(s, i, std::min<size_t>(2, s.size() - i));
            i += 2;
            continue;
        }
        if (v >= 0xD800 && v <= 0xDBFF) {
            const int w = escapeU(s, i + 6);
            if (w >= 0xDC00 && w <= 0xDFFF) {
                out.append(s, i, 12);
                i += 12;
                continue;
            }
        }
        if (v >= 0xD800 && v <= 0xDFFF)
            out.append("\\ufffd");
        else
            out.append(s, i, 6);
        i += 6;
    }
    return out;
}

} // namespace

bool leJson(const QByteArray& bytes, Json* out, QString* error)
{
    // UTF-8, nearly every document, goes the quick way; the careful way reads the rest.
    thread_local AnalisadorJson analisador;
    if (simdjson::dom::element raiz; analisador.analisa(bytes, raiz)) {
        if (out)
            *out = arvoreJson(raiz);
        return true;
    }
    const QString text = decodificaDocumento(bytes);
    if (text.trimmed().isEmpty()) {
        if (error)
            *error = tr_("Documento vazio");
        return false;
    }
    const std::string utf8 = semSurrogatesSoltos(text.toStdString());
    if (tooDeep(utf8)) {
        if (error)
            *error = tr_("Documento inválido");
        return false;
    }
    try {
        Json parsed = Json::parse(utf8);
        if (out)
            *out = std::move(parsed);
        return true;
    } catch (const Json::parse_error& e) {
        if (error)
            *error = tr_("Documento inválido") + QStringLiteral(" (") + tr_("posição") + QStringLiteral(" ")
                + QString::number(e.byte) + QStringLiteral(")");
        return false;
    } catch (const Json::exception&) {
        // A number beyond the range of a double, and any other refusal of the parser.
        if (error)
            *error = tr_("Documento inválido");
        return false;
    }
}

// ---------------------------------------------------------------- writing

namespace {

constexpr char kHex[] = "0123456789abcdef";

void appendU(QByteArray& out, unsigned u)
{
    out.append("\\u", 2);
    out.append(kHex[(u >> 12) & 0xF]);
    out.append(kHex[(u >> 8) & 0xF]);
    out.append(kHex[(u >> 4) & 0xF]);
    out.append(kHex[u & 0xF]);
}

// Next code point of UTF-8 text; an invalid sequence gives U+FFFD and skips one byte.
char32_t nextCodePoint(const std::string& s, size_t& i)
{
    const auto b0 = static_cast<unsigned char>(s[i]);
    int len = 0;
    char32_t cp = 0;
    if (b0 < 0x80) {
        ++i;
        return b0;
    } else if ((b0 & 0xE0) == 0xC0) {
        len = 2;
        cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3;
        cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4;
        cp = b0 & 0x07;
    } else {
        ++i;
        return 0xFFFD;
    }
    if (i + len > s.size()) {
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    i += len;
    return cp;
}

void writeString(QByteArray& out, const std::string& s)
{
    out.append('"');
    for (size_t i = 0; i < s.size();) {
        const char32_t c = nextCodePoint(s, i);
        switch (c) {
        case '"': out.append("\\\"", 2); break;
        case '\\': out.append("\\\\", 2); break;
        case '/': out.append("\\/", 2); break;
        case '\b': out.append("\\b", 2); break;
        case '\t': out.append("\\t", 2); break;
        case '\n': out.append("\\n", 2); break;
        case '\f': out.append("\\f", 2); break;
        case '\r': out.append("\\r", 2); break;
        default:
            if (c >= 0x20 && c < 0x7F) {
                out.append(static_cast<char>(c));
            } else if (c > 0xFFFF) {
                const char32_t v = c - 0x10000;
                appendU(out, 0xD800 + (v >> 10));
                appendU(out, 0xDC00 + (v & 0x3FF));
            } else {
                appendU(out, c);
            }
        }
    }
    out.append('"');
}

void newLine(QByteArray& out, bool indent, int level)
{
    if (!indent)
        return;
    out.append("\r\n", 2);
    out.append(QByteArray(level, ' '));
}

void writeValue(QByteArray& out, const Json& v, bool indent, int level)
{
    switch (v.type()) {
    case Json::value_t::object: {
        if (v.empty()) {
            out.append("{}", 2);
            return;
        }
        out.append('{');
        bool first = true;
        for (auto it = v.begin(); it != v.end(); ++it) {
            if (!first)
                out.append(',');
            first = false;
            newLine(out, indent, level + 1);
            writeString(out, it.key());
            out.append(indent ? ": " : ":");
            writeValue(out, it.value(), indent, level + 1);
        }
        newLine(out, indent, level);
        out.append('}');
        return;
    }
    case Json::value_t::array: {
        if (v.empty()) {
            out.append("[]", 2);
            return;
        }
        out.append('[');
        bool first = true;
        for (const Json& e : v) {
            if (!first)
                out.append(',');
            first = false;
            newLine(out, indent, level + 1);
            writeValue(out, e, indent, level + 1);
        }
        newLine(out, indent, level);
        out.append(']');
        return;
    }
    case Json::value_t::string:
        writeString(out, v.get_ref<const std::string&>());
        return;
    case Json::value_t::boolean:
        out.append(v.get<bool>() ? "true" : "false");
        return;
    case Json::value_t::number_integer:
        out.append(QByteArray::number(v.get<qint64>()));
        return;
    case Json::value_t::number_unsigned:
        out.append(QByteArray::number(v.get<quint64>()));
        return;
    case Json::value_t::number_float: {
        const double d = v.get<double>();
        if (!std::isfinite(d))
            out.append("null");
        else
            out.append(IniFile::formataFloat(d, QLatin1Char('.')).toLatin1());
        return;
    }
    default:
        out.append("null");
        return;
    }
}

} // namespace

void anexaJson(QByteArray& out, const Json& value, int nivel) { writeValue(out, value, true, nivel); }

void anexaTextoJson(QByteArray& out, QStringView s)
{
    // Printable ASCII without a character to escape goes as it is; anything else through the
    // writer's own path, so that both give the same bytes.
    for (const QChar c : s) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u >= 0x7F || u == '"' || u == '\\' || u == '/') {
            writeString(out, s.toString().toStdString());
            return;
        }
    }
    out.append('"');
    const qsizetype inicio = out.size();
    out.resize(inicio + s.size());
    char* p = out.data() + inicio;
    for (const QChar c : s)
        *p++ = char(c.unicode());
    out.append('"');
}

QByteArray escreveJson(const Json& value, bool indentado)
{
    QByteArray out;
    writeValue(out, value, indentado, 0);
    return out;
}

// ---------------------------------------------------------------- paths

namespace {

struct Step {
    enum Kind { Member, Index, Append } kind;
    std::string name;
    size_t index = 0;
};

std::optional<std::vector<Step>> parsePath(const QString& path)
{
    std::vector<Step> steps;
    const QStringList parts = path.split(QLatin1Char('.'));
    for (int p = 0; p < parts.size(); ++p) {
        const QString& part = parts[p];
        const qsizetype br = part.indexOf(QLatin1Char('['));
        const QString name = br < 0 ? part : part.left(br);
        if (!name.isEmpty())
            steps.push_back({Step::Member, name.toStdString(), 0});
        else if (!(p == 0 && br == 0))
            return std::nullopt;  // empty member name (only a root array may start with "[")
        qsizetype i = br;
        while (i >= 0 && i < part.size()) {
            if (part[i] != QLatin1Char('['))
                return std::nullopt;
            const qsizetype close = part.indexOf(QLatin1Char(']'), i);
            if (close < 0)
                return std::nullopt;
            const QString inside = part.mid(i + 1, close - i - 1);
            if (inside.isEmpty()) {
                steps.push_back({Step::Append, {}, 0});
            } else {
                bool ok = false;
                const qulonglong n = inside.toULongLong(&ok);
                if (!ok || inside.startsWith(QLatin1Char('+')))
                    return std::nullopt;
                steps.push_back({Step::Index, {}, static_cast<size_t>(n)});
            }
            i = close + 1;
        }
    }
    if (steps.empty())
        return std::nullopt;
    // "[]" only as the last step.
    for (size_t s = 0; s + 1 < steps.size(); ++s)
        if (steps[s].kind == Step::Append)
            return std::nullopt;
    return steps;
}

const Json* stepInto(const Json* cur, const Step& s)
{
    if (s.kind == Step::Member) {
        if (!cur->is_object())
            return nullptr;
        auto it = cur->find(s.name);
        return it == cur->end() ? nullptr : &*it;
    }
    if (s.kind == Step::Index) {
        if (!cur->is_array() || s.index >= cur->size())
            return nullptr;
        return &(*cur)[s.index];
    }
    return nullptr;
}

} // namespace

const Json* JsonDoc::find(const QString& path) const
{
    const auto steps = parsePath(path);
    if (!steps)
        return nullptr;
    const Json* cur = &m_root;
    for (const Step& s : *steps) {
        cur = stepInto(cur, s);
        if (!cur)
            return nullptr;
    }
    return cur;
}

Json* JsonDoc::find(const QString& path) { return const_cast<Json*>(std::as_const(*this).find(path)); }

bool JsonDoc::put(const QString& path, Json value)
{
    const auto steps = parsePath(path);
    if (!steps)
        return false;
    // Check first, so that a refused put changes nothing.
    {
        const Json* cur = &m_root;
        for (const Step& s : *steps) {
            if (!cur || cur->is_null())
                break;  // created from here on
            if (s.kind == Step::Member ? !cur->is_object() : !cur->is_array())
                return false;
            cur = stepInto(cur, s);
        }
    }
    Json* cur = &m_root;
    for (const Step& s : *steps) {
        switch (s.kind) {
        case Step::Member:
            if (cur->is_null())
                *cur = Json::object();
            cur = &(*cur)[s.name];
            break;
        case Step::Index:
            if (cur->is_null())
                *cur = Json::array();
            while (cur->size() <= s.index)
                cur->push_back(nullptr);
            cur = &(*cur)[s.index];
            break;
        case Step::Append:
            if (cur->is_null())
                *cur = Json::array();
            cur->push_back(nullptr);
            cur = &cur->back();
            break;
        }
    }
    *cur = std::move(value);
    return true;
}

bool JsonDoc::remove(const QString& path)
{
    auto steps = parsePath(path);
    if (!steps || steps->back().kind == Step::Append)
        return false;
    const Step last = steps->back();
    steps->pop_back();
    Json* parent = &m_root;
    for (const Step& s : *steps) {
        parent = const_cast<Json*>(stepInto(parent, s));
        if (!parent)
            return false;
    }
    if (last.kind == Step::Member) {
        if (!parent->is_object())
            return false;
        return parent->erase(last.name) > 0;
    }
    if (!parent->is_array() || last.index >= parent->size())
        return false;
    parent->erase(parent->begin() + static_cast<std::ptrdiff_t>(last.index));
    return true;
}

// ---------------------------------------------------------------- typed reads

const Json* membro(const Json* obj, const char* chave)
{
    if (!obj || !obj->is_object())
        return nullptr;
    const auto it = obj->find(chave);
    return it == obj->end() ? nullptr : &*it;
}

QString JsonDoc::asString(const Json& v, const QString& def)
{
    switch (v.type()) {
    case Json::value_t::string: return textoJson(v.get_ref<const std::string&>());
    case Json::value_t::boolean: return v.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
    case Json::value_t::number_integer: return QString::number(v.get<qint64>());
    case Json::value_t::number_unsigned: return QString::number(v.get<quint64>());
    case Json::value_t::number_float: return IniFile::formataFloat(v.get<double>(), QLatin1Char('.'));
    default: return def;
    }
}

bool JsonDoc::asText(const Json& v, QString* out)
{
    if (v.is_null() || v.is_object() || v.is_array())
        return false;
    *out = asString(v);
    return true;
}

bool JsonDoc::asInteger(const Json& v, qint64* out)
{
    switch (v.type()) {
    case Json::value_t::number_integer: *out = v.get<qint64>(); return true;
    case Json::value_t::number_unsigned: *out = static_cast<qint64>(v.get<quint64>()); return true;
    case Json::value_t::number_float: {
        const double d = v.get<double>();
        if (!std::isfinite(d) || std::abs(d) > 9.2e18)
            return false;
        *out = static_cast<qint64>(std::trunc(d));
        return true;
    }
    case Json::value_t::boolean: *out = v.get<bool>() ? 1 : 0; return true;
    case Json::value_t::string: {
        bool ok = false;
        const qint64 n = textoJson(v.get_ref<const std::string&>()).trimmed().toLongLong(&ok);
        if (ok)
            *out = n;
        return ok;
    }
    default: return false;
    }
}

bool JsonDoc::asReal(const Json& v, double* out)
{
    switch (v.type()) {
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float: *out = v.get<double>(); return true;
    case Json::value_t::boolean: *out = v.get<bool>() ? 1 : 0; return true;
    case Json::value_t::string: return IniFile::leFloat(textoJson(v.get_ref<const std::string&>()), out);
    default: return false;
    }
}

bool JsonDoc::asBoolean(const Json& v, bool* out)
{
    switch (v.type()) {
    case Json::value_t::boolean: *out = v.get<bool>(); return true;
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float: *out = v.get<double>() != 0; return true;
    case Json::value_t::string: {
        const QString s = textoJson(v.get_ref<const std::string&>()).trimmed().toLower();
        if (s == QLatin1String("true") || s == QLatin1String("1")) { *out = true; return true; }
        if (s == QLatin1String("false") || s == QLatin1String("0")) { *out = false; return true; }
        return false;
    }
    default: return false;
    }
}

QString JsonDoc::string(const QString& path, const QString& def) const
{
    const Json* v = find(path);
    return v ? asString(*v, def) : def;
}

qint64 JsonDoc::integer(const QString& path, qint64 def) const
{
    const Json* v = find(path);
    qint64 n = 0;
    return v && asInteger(*v, &n) ? n : def;
}

double JsonDoc::real(const QString& path, double def) const
{
    const Json* v = find(path);
    double d = 0;
    return v && asReal(*v, &d) ? d : def;
}

bool JsonDoc::boolean(const QString& path, bool def) const
{
    const Json* v = find(path);
    bool b = false;
    return v && asBoolean(*v, &b) ? b : def;
}

// ---------------------------------------------------------------- files

bool JsonDoc::parse(const QByteArray& bytes, QString* error)
{
    Json parsed;
    if (!leJson(bytes, &parsed, error))
        return false;
    m_root = std::move(parsed);
    return true;
}

bool JsonDoc::load(const QString& path, QString* error)
{
    QFile f(path);
    const auto ilegivel = [&](const QString& why) {
        // A file that is there but cannot be read is kept from being saved over; a missing
        // one can be created.
        if (f.exists())
            m_unreadable.marca(path);
        if (error)
            *error = tr_("Não foi possível ler o arquivo") + QStringLiteral(" ") + path + QStringLiteral(": ") + why;
        return false;
    };
    if (!f.open(QIODevice::ReadOnly))
        return ilegivel(f.errorString());
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return ilegivel(f.errorString());
    QString why;
    if (!parse(bytes, &why)) {
        m_unreadable.marca(path);
        if (error)
            *error = path + QStringLiteral(": ") + why;
        return false;
    }
    m_unreadable.libera();
    return true;
}

bool JsonDoc::save(const QString& path, QString* error) const
{
    return m_unreadable.permiteSalvar(path, error) && salvaAtomico(path, toBytes(), error);
}

} // namespace koru
