/*
 * Builds a minimal word-processor package and reads one back, so that a test can compare what was
 * written with what a reader would find. Writing puts five fixed parts into a zip archive, with
 * the paragraphs and section properties spliced into the document body. Reading takes entries out
 * of the package by name and walks the body's XML once, tracking element depth, to collect texts,
 * blocks, counts and picture references. The relationships and the default content types are then
 * read from their own parts. A parse error in one of the three XML parts read makes the whole
 * result invalid.
 */
#pragma once
// Word-processor documents for the tests: a small template written with libzip, and a
// ".docx" read back as a word processor sees it (libzip and an XML reader, nothing of ours).
#include "support/PacoteZip.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include <zip.h>

namespace koru::teste {

// Elements are matched by this URI and not by the "w:" prefix, which a writer is free to change.
inline const QString NsWord = QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");

// A template as an office suite writes one: the given paragraphs, then the body's section
// properties (an A4 page with margins of 2 cm), with styles and the document's relationships.
inline bool criaModeloDocx(const QString& caminho, const QStringList& paragrafos,
                           const QByteArray& secao = "<w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/>"
                                                     "<w:pgMar w:top=\"1134\" w:right=\"1134\" w:bottom=\"1134\" w:left=\"1134\"/></w:sectPr>")
{
    // Each paragraph becomes one run with one text. The escaping turns "a<b" into "a&lt;b", so the
    // text cannot break the markup around it.
    QByteArray corpo;
    for (const QString& p : paragrafos)
        corpo += "<w:p><w:r><w:t>" + p.toHtmlEscaped().toUtf8() + "</w:t></w:r></w:p>";
    // The map orders the parts by name, so "[Content_Types].xml" is added first ('[' sorts before
    // '_' and 'w'). It also owns the bytes that libzip reads later and must live until zip_close.
    const QMap<QByteArray, QByteArray> partes{
        {"[Content_Types].xml",
         "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
         "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
         "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
         "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
         "<Override PartName=\"/word/document.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
         "<Override PartName=\"/word/styles.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml\"/>"
         "</Types>"},
        {"_rels/.rels",
         "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" Target=\"word/document.xml\"/>"
         "</Relationships>"},
        {"word/_rels/document.xml.rels",
         "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" Target=\"styles.xml\"/>"
         "</Relationships>"},
        {"word/styles.xml",
         "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
         "<w:styles xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"/>"},
        {"word/document.xml",
         "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
         "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
         "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><w:body>"
             + corpo + secao + "</w:body></w:document>"},
    };
    int codigo = 0;
    // ZIP_TRUNCATE discards the entries of a package already at this path, so a test may write the
    // same file again.
    zip_t* z = zip_open(QFile::encodeName(caminho).constData(), ZIP_CREATE | ZIP_TRUNCATE, &codigo);
    if (!z)
        return false;
    for (auto it = partes.cbegin(); it != partes.cend(); ++it) {
        // The last argument, 0, leaves the buffer's ownership here: libzip keeps a pointer into
        // the map and copies nothing.
        zip_source_t* s = zip_source_buffer(z, it.value().constData(), zip_uint64_t(it.value().size()), 0);
        if (!s || zip_file_add(z, it.key().constData(), s, 0) < 0) {
            // Discarding drops the pending entries without writing the archive.
            zip_discard(z);
            return false;
        }
    }
    // The archive is written at this point and not while entries are added, so a disk error shows
    // up here.
    return zip_close(z) == 0;
}

// One entry of a package ("" when missing); every entry's name in order.
inline QByteArray entradaDocx(const QString& caminho, const char* nome, QStringList* nomes = nullptr)
{
    QByteArray dados;
    // The loop goes on after a match so that nomes receives the complete list. Names are appended
    // to what nomes already holds, and of two entries with the same name the later one wins.
    for (const EntradaPacote& e : entradasPacote(caminho)) {
        if (nomes)
            *nomes << e.nome;
        if (e.nome == QLatin1String(nome))
            dados = e.dados;
    }
    return dados;
}

// What a reader of the document's body sees, in order.
struct LeituraDocx {
    // True when the document part is not empty and it, its relationships and the content types all
    // parse without error.
    bool valido = false;
    QStringList textos;        // every w:t, in order
    QStringList negritos;      // the texts of bold runs
    QStringList blocos;        // the body's children: "p", "tbl", "sectPr", "quebra" (a page break's paragraph)
    int tabelas = 0, quebras = 0, desenhos = 0;
    QStringList imagens;       // r:embed of each picture, in order
    QStringList midias;        // word/media/* entries
    QMap<QString, QString> relacoes;   // Id -> Target
    QMap<QString, QString> tipos;      // Default Extension -> ContentType
};

// Opens the package once per part read. The names gathered with the first part also give the media
// list.
inline LeituraDocx leDocx(const QString& caminho)
{
    LeituraDocx r;
    QStringList nomes;
    const QByteArray doc = entradaDocx(caminho, "word/document.xml", &nomes);
    for (const QString& n : nomes)
        if (n.startsWith(QLatin1String("word/media/")))
            r.midias << n;
    QXmlStreamReader x(doc);
    // Depth of the element being read: w:document is 1, w:body 2 and the body's children 3.
    int nivel = 0;
    bool negrito = false;
    QString texto;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement()) {
            ++nivel;
            if (nivel == 3)
                r.blocos << x.name().toString();
            // Pictures are found by the local name "blip", which belongs to a drawing namespace.
            // The level was already raised above, so skipping the rest keeps the count right for
            // the end element.
            if (x.namespaceUri() != NsWord) {
                if (x.name() == u"blip")
                    r.imagens << x.attributes().value(QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships"),
                                                      QStringLiteral("embed")).toString();
                continue;
            }
            // A run starts as not bold, and a w:b in its properties, which come before its text,
            // sets the flag. The element's presence is enough: its value is not looked at.
            if (x.name() == u"tbl")
                ++r.tabelas;
            else if (x.name() == u"drawing")
                ++r.desenhos;
            else if (x.name() == u"r")
                negrito = false;
            else if (x.name() == u"b")
                negrito = true;
            else if (x.name() == u"br" && x.attributes().value(NsWord, QStringLiteral("type")) == u"page") {
                // The break sits inside a paragraph already listed as a block, so that last entry
                // is renamed instead of adding one: "p" becomes "quebra".
                ++r.quebras;
                r.blocos.last() = QStringLiteral("quebra");
            } else if (x.name() == u"t") {
                // This call consumes the matching end element, which the loop then never sees, so
                // the level is lowered by hand. For a w:t inside p and r it goes from 5 back to 4.
                // A child element inside the text is a reader error and ends in valido being
                // false.
                texto = x.readElementText();
                --nivel;
                r.textos << texto;
                if (negrito)
                    r.negritos << texto;
            }
        } else if (x.isEndElement()) {
            --nivel;
        }
    }
    r.valido = !doc.isEmpty() && !x.hasError();
    // Maps one attribute to another over all elements with the given local name, in any namespace.
    // A repeated key keeps its last value. A missing part reads as empty, which the XML reader
    // reports as an error, so valido is cleared then too.
    auto filhos = [&](const char* parte, const char* elemento, const char* chave, const char* valor, QMap<QString, QString>& m) {
        QXmlStreamReader y(entradaDocx(caminho, parte));
        while (!y.atEnd())
            if (y.readNext() == QXmlStreamReader::StartElement && y.name() == QLatin1String(elemento))
                m.insert(y.attributes().value(QLatin1String(chave)).toString(), y.attributes().value(QLatin1String(valor)).toString());
        r.valido &= !y.hasError();
    };
    filhos("word/_rels/document.xml.rels", "Relationship", "Id", "Target", r.relacoes);
    // Types given by Override for a single part are not collected, just the defaults by extension.
    filhos("[Content_Types].xml", "Default", "Extension", "ContentType", r.tipos);
    return r;
}

} // namespace koru::teste
