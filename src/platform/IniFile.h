#pragma once
// INI-style files (measurements, balancing, orbit, bearing and gearbox lists, simulator levels,
// collector files, settings). The file is kept as its lines: reading and updating a key leaves
// every other line byte for byte as it was.
//
// Rules:
// - bytes are Windows-1252; text values are converted from and to QString, raw values are
//   given as they stand (sample lines hold any byte from 0x22 to 0xFA);
// - values are verbatim: no quote stripping, no unescaping; only blanks and tabs around the
//   key and the value are trimmed;
// - section and key names are compared without regard to case; the first match counts;
// - CRLF or LF is read, CRLF is written;
// - an update keeps the line where it is; a new key goes at the end of its section and a new
//   section at the end of the file;
// - a line that is neither a section header, a comment, a blank line nor "key=value" is kept
//   as it was and ignored by every lookup.
#include "platform/AtomicSave.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

namespace koru {

// Windows-1252 conversions. Characters that Windows-1252 cannot hold are written as '?'.
QString deWindows1252(const QByteArray& bytes);
QByteArray paraWindows1252(const QString& text);

class IniFile {
public:
    IniFile() = default;
    // Reads path when it exists; a missing file gives an empty document (see exists()).
    explicit IniFile(const QString& path);

    // Reads path. A missing file gives an empty document and true; one that cannot be opened,
    // or whose reading fails part way, false, and the document then refuses to be saved over
    // that file (whatever is written into it) until acceptOverwrite() is called.
    bool load(const QString& path, QString* error = nullptr);
    void acceptOverwrite() { m_unreadable.libera(); }
    // Replaces the content by the given bytes.
    void parse(const QByteArray& bytes);
    // The whole file as it would be written.
    QByteArray toBytes() const;

    // Writes the document atomically to its path (or to path); on failure (the file could not
    // be read, or the write failed) the previous file is left as it was and error holds a
    // message the caller can show.
    bool save(QString* error = nullptr);
    bool saveAs(const QString& path, QString* error = nullptr);

    QString fileName() const { return m_path; }
    bool exists() const { return m_existed; }  // the file existed when it was loaded
    bool isModified() const { return m_modified; }

    // Raw access: the bytes of the value (trimmed of blanks and tabs), unconverted.
    bool readRaw(const QString& section, const QString& key, QByteArray* value) const;
    QByteArray readRaw(const QString& section, const QString& key, const QByteArray& def = {}) const;
    void writeRaw(const QString& section, const QString& key, const QByteArray& value);

    // Typed access.
    QString ReadString(const QString& section, const QString& key, const QString& def = {}) const;
    // A decimal whole number (optional sign); anything else gives def.
    int ReadInteger(const QString& section, const QString& key, int def = 0) const;
    // A whole number, non-zero meaning true; anything else gives def.
    bool ReadBool(const QString& section, const QString& key, bool def = false) const;
    // A real number with "," or "." as decimal separator; anything else gives def.
    double ReadFloat(const QString& section, const QString& key, double def = 0.0) const;

    void WriteString(const QString& section, const QString& key, const QString& value);
    void WriteInteger(const QString& section, const QString& key, qint64 value);
    void WriteBool(const QString& section, const QString& key, bool value);  // 1 or 0
    // 15 significant digits, the given decimal separator, no exponent unless the number is
    // under 0.0001 or has more than 15 digits before the separator (as FloatToStr).
    void WriteFloat(const QString& section, const QString& key, double value, QChar decimalSeparator = QLatin1Char('.'));

    bool SectionExists(const QString& section) const;
    bool ValueExists(const QString& section, const QString& key) const;
    QStringList ReadSections() const;
    // The keys of a section, in file order.
    QStringList ReadSection(const QString& section) const;
    // The "key=value" lines of a section, in file order (trimmed as the lookups trim them).
    QStringList ReadSectionValues(const QString& section) const;
    // Removes the section header and all its lines.
    void EraseSection(const QString& section);
    void DeleteKey(const QString& section, const QString& key);

    // Float formatting and parsing as the INI class does it, for callers with their own text.
    static QString formataFloat(double value, QChar decimalSeparator = QLatin1Char('.'));
    static bool leFloat(const QString& text, double* value);

private:
    enum class Kind { Other, Section, Key };
    struct Line {
        QByteArray raw;     // the line as read, without its line end
        Kind kind = Kind::Other;
        QString name;       // folded section name or folded key name
    };
    // Line ranges: a section runs from its header to the line before the next header.
    int findSection(const QString& foldedSection) const;           // header index or -1
    int sectionEnd(int header) const;                              // first line after it
    int findKey(int header, const QString& foldedKey) const;       // line index or -1
    static Line makeLine(const QByteArray& raw);
    static QString fold(const QString& name);

    QVector<Line> m_lines;
    QString m_path;
    bool m_existed = false;
    bool m_modified = false;
    ArquivoIlegivel m_unreadable;
};

} // namespace koru
