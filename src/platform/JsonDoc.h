#pragma once
// JSON documents (configurations, trends, routes, inspections, machine records, agenda, wizard,
// external command, dashboard status).
//
// Reading: the bytes are decoded as UTF-16LE when they start with its byte-order mark, as UTF-8
// when they are valid UTF-8 (with or without its mark), and as Latin-1 otherwise, then parsed.
// A document that does not parse gives an error text and leaves the document as it was. Half
// a surrogate pair in a \u escape (a text cut inside the pair) reads as U+FFFD.
//
// Writing: our own writer, so that the bytes are always the same: pure ASCII, indented with one
// blank per level and CRLF line ends ("key": value), members in insertion order; characters
// outside printable ASCII as \u and four hex digits, the quote, backslash and slash and the
// control characters as backslash escapes. Empty objects and arrays are written "{}" and "[]".
//
// Path keys: members separated by "."; "[n]" selects element n of an array; "[]" at the end of
// a put appends an element (the array is created when absent). "Bandas.Nivel1[0]", "Data[]",
// "[3].Arquivo" (element 3 of a root array).
#include "platform/AtomicSave.h"

#include <QByteArray>
#include <QString>

#include <nlohmann/json.hpp>

namespace koru {

using Json = nlohmann::ordered_json;

// A QString as a JSON string and back.
inline Json jsonTexto(const QString& s) { return Json(s.toStdString()); }
inline QString textoJson(const std::string& s) { return QString::fromStdString(s); }

// The member `chave` of an object; null when there is none or obj is no object (or null).
const Json* membro(const Json* obj, const char* chave);
inline const Json* membro(const Json& obj, const char* chave) { return membro(&obj, chave); }

// Decodes the bytes of a document file into text (see above).
QString decodificaDocumento(const QByteArray& bytes);
// Parses the bytes of a document; false with an error text when they are no JSON document.
bool leJson(const QByteArray& bytes, Json* out, QString* error = nullptr);
// Writes a value as the documents have it; compact leaves out every blank and line end.
QByteArray escreveJson(const Json& value, bool indentado = true);
// The pieces of the indented writer, for writers that stream a document without building it:
// a value as it is written at nesting level `nivel` (its inner lines indented from there), and
// a text as a JSON string (the same bytes as jsonTexto(s) written).
void anexaJson(QByteArray& out, const Json& value, int nivel);
void anexaTextoJson(QByteArray& out, QStringView s);

class JsonDoc {
public:
    JsonDoc() = default;  // an empty object
    explicit JsonDoc(Json root) : m_root(std::move(root)) {}

    // Parses bytes. On failure the document stays as it was and error tells why.
    bool parse(const QByteArray& bytes, QString* error = nullptr);
    // Reads and parses a file. On failure the document stays as it was, error tells why, and
    // (unless the file is missing) the document refuses to be saved over that file until
    // acceptOverwrite() is called (so that a damaged or unreadable document is never replaced
    // without the user's say).
    bool load(const QString& path, QString* error = nullptr);
    void acceptOverwrite() { m_unreadable.libera(); }

    // The document's bytes (indented) and its atomic save.
    QByteArray toBytes() const { return escreveJson(m_root, true); }
    bool save(const QString& path, QString* error = nullptr) const;

    Json& root() { return m_root; }
    const Json& root() const { return m_root; }

    // The value at path, or nullptr when any step is missing or of another type.
    const Json* find(const QString& path) const;
    Json* find(const QString& path);
    bool contains(const QString& path) const { return find(path) != nullptr; }

    // Sets the value at path, creating missing objects and arrays on the way (an array grows
    // with nulls up to the index). False when the path is malformed or a step is a value of
    // another type (nothing is changed then).
    bool put(const QString& path, Json value);
    // Removes the member or element at path; false when it was not there.
    bool remove(const QString& path);

    // Typed reads with a default for a missing or unusable value. Texts convert: numbers from
    // number texts (decimal "," or "."), booleans from "true"/"false"/"1"/"0".
    QString string(const QString& path, const QString& def = {}) const;
    qint64 integer(const QString& path, qint64 def = 0) const;
    double real(const QString& path, double def = 0) const;
    bool boolean(const QString& path, bool def = false) const;

    // The same conversions for a value already in hand.
    static QString asString(const Json& v, const QString& def = {});
    // A text, number or boolean as text; false (out untouched) for null, objects and arrays.
    static bool asText(const Json& v, QString* out);
    static bool asInteger(const Json& v, qint64* out);
    static bool asReal(const Json& v, double* out);
    static bool asBoolean(const Json& v, bool* out);

private:
    Json m_root = Json::object();
    ArquivoIlegivel m_unreadable;  // file whose load failed
};

} // namespace koru
