#include "platform/IniFile.h"

#include "platform/AtomicSave.h"
#include "platform/FormatSettings.h"
#include "platform/Translate.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace koru {

namespace {

// Windows-1252 positions 0x80..0x9F; 0 marks the five unassigned bytes (read as the C1 control
// of the same number, as Windows does).
const char16_t kCp1252High[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178,
};

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// The UTF-8 byte-order mark that an editor may put before the first line.
constexpr char kBom[] = "\xEF\xBB\xBF";

QByteArray trimBlanks(const QByteArray& s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && isBlank(s[b]))
        ++b;
    while (e > b && isBlank(s[e - 1]))
        --e;
    return s.mid(b, e - b);
}

} // namespace

QString deWindows1252(const QByteArray& bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        if (b >= 0x80 && b <= 0x9F && kCp1252High[b - 0x80] != 0)
            out.append(QChar(kCp1252High[b - 0x80]));
        else
            out.append(QChar(b));
    }
    return out;
}

QByteArray paraWindows1252(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out.append(static_cast<char>(u));
            continue;
        }
        char mapped = '?';
        for (int i = 0; i < 32; ++i) {
            const char16_t m = kCp1252High[i];
            if ((m != 0 && m == u) || (m == 0 && u == 0x80 + i)) {
                mapped = static_cast<char>(0x80 + i);
                break;
            }
        }
        out.append(mapped);
    }
    return out;
}

IniFile::IniFile(const QString& path) { load(path); }

namespace {
// Names are trimmed of blanks and tabs only: a no-break space or a form feed is part of a name.
QString trimBlanks(const QString& s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && (s[b] == QLatin1Char(' ') || s[b] == QLatin1Char('\t')))
        ++b;
    while (e > b && (s[e - 1] == QLatin1Char(' ') || s[e - 1] == QLatin1Char('\t')))
        --e;
    return s.mid(b, e - b);
}
} // namespace

QString IniFile::fold(const QString& name) { return trimBlanks(name).toCaseFolded(); }

IniFile::Line IniFile::makeLine(const QByteArray& raw)
{
    Line line;
    line.raw = raw;
    const QByteArray t = trimBlanks(raw);
    if (t.isEmpty() || t.startsWith(';'))
        return line;
    if (t.startsWith('[')) {
        const qsizetype close = t.indexOf(']');
        if (close > 0) {
            line.kind = Kind::Section;
            line.name = fold(deWindows1252(trimBlanks(t.mid(1, close - 1))));
        }
        return line;
    }
    const qsizetype eq = t.indexOf('=');
    if (eq <= 0)
        return line;  // no key: kept as it is, ignored by lookups
    const QByteArray key = trimBlanks(t.left(eq));
    if (key.isEmpty())
        return line;
    line.kind = Kind::Key;
    line.name = fold(deWindows1252(key));
    return line;
}

bool IniFile::load(const QString& path, QString* error)
{
    m_path = path;
    m_lines.clear();
    m_modified = false;
    m_existed = QFileInfo::exists(path);
    if (!m_existed) {
        m_unreadable.libera();
        return true;
    }
    QFile f(path);
    auto fail = [&] {
        // Saved back, the empty or partial document would replace the file.
        m_unreadable.marca(path);
        if (error)
            *error = tr_("Não foi possível ler o arquivo") + QStringLiteral(" ") + path + QStringLiteral(": ") + f.errorString();
        return false;
    };
    if (!f.open(QIODevice::ReadOnly))
        return fail();
    const QByteArray bytes = f.readAll();
    // A read that fails part way gives no document: saved back, the part would replace the file.
    if (f.error() != QFileDevice::NoError)
        return fail();
    parse(bytes);
    m_unreadable.libera();
    return true;
}

void IniFile::parse(const QByteArray& bytes)
{
    m_lines.clear();
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype nl = bytes.indexOf('\n', start);
        const qsizetype next = nl < 0 ? bytes.size() : nl + 1;
        qsizetype end = nl < 0 ? bytes.size() : nl;
        if (end > start && bytes[end - 1] == '\r')
            --end;
        const QByteArray raw = bytes.mid(start, end - start);
        if (start == 0 && raw.startsWith(kBom)) {
            // A byte-order mark left by an editor: kept, but no part of the first line.
            Line first = makeLine(raw.mid(3));
            first.raw = raw;
            m_lines.append(first);
        } else {
            m_lines.append(makeLine(raw));
        }
        start = next;
    }
}

QByteArray IniFile::toBytes() const
{
    qsizetype total = 0;
    for (const Line& l : m_lines)
        total += l.raw.size() + 2;
    QByteArray out;
    out.reserve(total);
    for (const Line& l : m_lines) {
        out.append(l.raw);
        out.append("\r\n", 2);
    }
    return out;
}

bool IniFile::save(QString* error) { return saveAs(m_path, error); }

bool IniFile::saveAs(const QString& path, QString* error)
{
    if (!m_unreadable.permiteSalvar(path, error) || !salvaAtomico(path, toBytes(), error))
        return false;
    m_path = path;
    m_existed = true;
    m_modified = false;
    return true;
}

int IniFile::findSection(const QString& folded) const
{
    for (int i = 0; i < m_lines.size(); ++i)
        if (m_lines[i].kind == Kind::Section && m_lines[i].name == folded)
            return i;
    return -1;
}

int IniFile::sectionEnd(int header) const
{
    int i = header + 1;
    while (i < m_lines.size() && m_lines[i].kind != Kind::Section)
        ++i;
    return i;
}

int IniFile::findKey(int header, const QString& folded) const
{
    const int end = sectionEnd(header);
    for (int i = header + 1; i < end; ++i)
        if (m_lines[i].kind == Kind::Key && m_lines[i].name == folded)
            return i;
    return -1;
}

bool IniFile::readRaw(const QString& section, const QString& key, QByteArray* value) const
{
    const int h = findSection(fold(section));
    if (h < 0)
        return false;
    const int k = findKey(h, fold(key));
    if (k < 0)
        return false;
    if (value) {
        const QByteArray& raw = m_lines[k].raw;
        *value = trimBlanks(raw.mid(raw.indexOf('=') + 1));
    }
    return true;
}

QByteArray IniFile::readRaw(const QString& section, const QString& key, const QByteArray& def) const
{
    QByteArray v;
    return readRaw(section, key, &v) ? v : def;
}

void IniFile::writeRaw(const QString& section, const QString& key, const QByteArray& value)
{
    const QString fs = fold(section);
    const QString fk = fold(key);
    const QByteArray keyBytes = paraWindows1252(trimBlanks(key));
    m_modified = true;
    int h = findSection(fs);
    if (h < 0) {
        m_lines.append(makeLine('[' + paraWindows1252(trimBlanks(section)) + ']'));
        m_lines.append(makeLine(keyBytes + '=' + value));
        return;
    }
    const int k = findKey(h, fk);
    if (k >= 0) {
        // Keep the key as the file spells it.
        Line& l = m_lines[k];
        const QByteArray fileKey = trimBlanks(l.raw.left(l.raw.indexOf('=')));
        l.raw = fileKey + '=' + value;
        return;
    }
    // After the last line of the section that is not blank, so that a blank line that
    // separates it from the next section stays where it is.
    int at = sectionEnd(h);
    while (at > h + 1 && trimBlanks(m_lines[at - 1].raw).isEmpty())
        --at;
    m_lines.insert(at, makeLine(keyBytes + '=' + value));
}

QString IniFile::ReadString(const QString& section, const QString& key, const QString& def) const
{
    QByteArray v;
    return readRaw(section, key, &v) ? deWindows1252(v) : def;
}

namespace {
bool parseInt(const QByteArray& text, qint64* out)
{
    bool ok = false;
    const qint64 v = text.toLongLong(&ok, 10);
    if (ok)
        *out = v;
    return ok;
}
} // namespace

int IniFile::ReadInteger(const QString& section, const QString& key, int def) const
{
    QByteArray v;
    qint64 n = 0;
    if (!readRaw(section, key, &v) || !parseInt(v, &n) || n < INT_MIN || n > INT_MAX)
        return def;
    return static_cast<int>(n);
}

bool IniFile::ReadBool(const QString& section, const QString& key, bool def) const
{
    QByteArray v;
    qint64 n = 0;
    if (!readRaw(section, key, &v) || !parseInt(v, &n))
        return def;
    return n != 0;
}

bool IniFile::leFloat(const QString& text, double* value)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    // One separator at most; no thousands grouping, no "inf"/"nan".
    if (t.count(QLatin1Char('.')) > 1)
        return false;
    for (QChar c : t)
        if (!(c.isDigit() || c == QLatin1Char('.') || c == QLatin1Char('-') || c == QLatin1Char('+')
              || c == QLatin1Char('e') || c == QLatin1Char('E')))
            return false;
    bool ok = false;
    const double v = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(v))
        return false;
    *value = v;
    return true;
}

double IniFile::ReadFloat(const QString& section, const QString& key, double def) const
{
    QByteArray v;
    double d = 0;
    if (!readRaw(section, key, &v) || !leFloat(deWindows1252(v), &d))
        return def;
    return d;
}

void IniFile::WriteString(const QString& section, const QString& key, const QString& value)
{
    writeRaw(section, key, paraWindows1252(value));
}

void IniFile::WriteInteger(const QString& section, const QString& key, qint64 value)
{
    writeRaw(section, key, QByteArray::number(value));
}

void IniFile::WriteBool(const QString& section, const QString& key, bool value)
{
    writeRaw(section, key, value ? QByteArrayLiteral("1") : QByteArrayLiteral("0"));
}

QString IniFile::formataFloat(double value, QChar decimalSeparator)
{
    // A value that is not a number is stored as 0, never as a text no reader takes.
    if (!std::isfinite(value))
        return QStringLiteral("0");
    // Rounded to 15 digits, the values next to the largest double would be written above it
    // and read back as out of range: they are written as the largest 15-digit value below it.
    constexpr double MaiorEm15Digitos = 1.79769313486231e308;
    if (std::fabs(value) > MaiorEm15Digitos)
        value = std::copysign(MaiorEm15Digitos, value);
    return FloatToStr(value, decimalSeparator);
}

void IniFile::WriteFloat(const QString& section, const QString& key, double value, QChar decimalSeparator)
{
    WriteString(section, key, formataFloat(value, decimalSeparator));
}

bool IniFile::SectionExists(const QString& section) const { return findSection(fold(section)) >= 0; }

bool IniFile::ValueExists(const QString& section, const QString& key) const
{
    return readRaw(section, key, nullptr);
}

QStringList IniFile::ReadSections() const
{
    QStringList out;
    QStringList seen;
    for (const Line& l : m_lines) {
        if (l.kind != Kind::Section || seen.contains(l.name))
            continue;
        seen.append(l.name);
        // A byte-order mark before the first header is no part of its name.
        const QByteArray t = trimBlanks(&l == &m_lines.first() && l.raw.startsWith(kBom) ? l.raw.mid(3) : l.raw);
        out.append(deWindows1252(trimBlanks(t.mid(1, t.indexOf(']') - 1))));
    }
    return out;
}

QStringList IniFile::ReadSection(const QString& section) const
{
    // The names of the "name=value" lines (a name holds no '=').
    QStringList out = ReadSectionValues(section);
    for (QString& l : out)
        l.truncate(l.indexOf(QLatin1Char('=')));
    return out;
}

QStringList IniFile::ReadSectionValues(const QString& section) const
{
    QStringList out;
    const int h = findSection(fold(section));
    if (h < 0)
        return out;
    const int end = sectionEnd(h);
    for (int i = h + 1; i < end; ++i)
        if (m_lines[i].kind == Kind::Key) {
            const QByteArray& raw = m_lines[i].raw;
            const qsizetype eq = raw.indexOf('=');
            out.append(deWindows1252(trimBlanks(raw.left(eq)) + '=' + trimBlanks(raw.mid(eq + 1))));
        }
    return out;
}

void IniFile::EraseSection(const QString& section)
{
    const QString fs = fold(section);
    // Every header of that name goes, with its lines.
    for (int h = findSection(fs); h >= 0; h = findSection(fs)) {
        m_lines.remove(h, sectionEnd(h) - h);
        m_modified = true;
    }
}

void IniFile::DeleteKey(const QString& section, const QString& key)
{
    const int h = findSection(fold(section));
    if (h < 0)
        return;
    const int k = findKey(h, fold(key));
    if (k < 0)
        return;
    m_lines.remove(k);
    m_modified = true;
}

} // namespace koru
