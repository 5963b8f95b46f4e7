/*
 * Turns a workbook into the XML parts of an OpenDocument package and reads one back. On saving,
 * salvaOds has one function write each part into memory, checks that it could be encoded, and
 * hands the finished list to salvaZip only once all parts have passed. On reading, leOds takes
 * just content.xml and goes through it once from start to end, keeping its place with running row
 * and column counters. Both directions share the namespace constants and the same conventions for
 * spaces, repeated cells and dates, so a change on the writing side needs its match in the reader.
 */
#include "platform/PlanilhaOds.h"

#include "platform/ArquivoZip.h"
#include "platform/FormatSettings.h"
#include "platform/SalvaTemporario.h"
#include "platform/TextoXml.h"
#include "platform/Translate.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <functional>
#include <utility>


namespace koru {

namespace {

// Used twice, as the content of the "mimetype" entry and as the media type of "/" in the manifest;
// the two have to agree.
const char* const MimeOds = "application/vnd.oasis.opendocument.spreadsheet";

// The reader matches elements and attributes by these addresses and not by prefix, so files that
// use other prefixes are still understood. They must stay exactly as the format defines them.
const QString NsOffice = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
const QString NsTable = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:table:1.0");
const QString NsText = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0");
const QString NsStyle = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:style:1.0");
const QString NsNumber = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0");
const QString NsFo = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0");
const QString NsConfig = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:config:1.0");
const QString NsManifest = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:manifest:1.0");

// The start of an office document of the package: its root element with the namespaces and
// the format version.
void abreDocumento(QXmlStreamWriter& w, const char* raiz)
{
    w.writeStartDocument();
    w.writeStartElement(NsOffice, raiz);
    // Declared while the root's start tag is still open, so that the elements below can use these
    // prefixes without declaring them again. The root is left open for the caller to fill and
    // close.
    w.writeNamespace(NsOffice, "office");
    w.writeNamespace(NsTable, "table");
    w.writeNamespace(NsText, "text");
    w.writeNamespace(NsStyle, "style");
    w.writeNamespace(NsNumber, "number");
    w.writeNamespace(NsFo, "fo");
    w.writeNamespace(NsConfig, "config");
    w.writeAttribute(NsOffice, "version", "1.2");
}

// One paragraph of a cell: runs of spaces beyond the first, leading spaces and tabs are
// elements of their own (the format collapses plain white space); characters XML cannot hold
// are dropped first.
void escreveParagrafo(QXmlStreamWriter& w, QStringView texto)
{
    w.writeStartElement(NsText, "p");
    // Cleaned before the scan, so that the runs of spaces are counted on the text that is really
    // written.
    const QString linha = textoParaXml(texto);
    QString corrido;
    // Plain text gathers in corrido and has to go out before any element is written, otherwise the
    // element would land ahead of the text it follows.
    auto descarrega = [&] {
        if (!corrido.isEmpty())
            w.writeCharacters(corrido);
        corrido.clear();
    };
    for (qsizetype i = 0; i < linha.size();) {
        const QChar c = linha[i];
        if (c == ' ') {
            // For "a   b" the run goes from 1 to 4, so n is 3: one plain space joins the pending
            // text and an "s" element with c=2 carries the rest. A run at the start or the end of
            // the line has no word on one side and goes into the element whole.
            qsizetype fim = i;
            while (fim < linha.size() && linha[fim] == ' ')
                ++fim;
            qsizetype n = fim - i;
            if (i > 0 && fim < linha.size()) {  // one plain space between words
                corrido += ' ';
                --n;
            }
            if (n > 0) {
                descarrega();
                w.writeEmptyElement(NsText, "s");
                // A missing count means one space, which is also how textoParagrafo reads it.
                if (n > 1)
                    w.writeAttribute(NsText, "c", QString::number(n));
            }
            i = fim;
        } else if (c == '\t') {
            descarrega();
            w.writeEmptyElement(NsText, "tab");
            ++i;
        } else {
            corrido += c;
            ++i;
        }
    }
    descarrega();
    w.writeEndElement();
}

// A date is written twice: date-value is the value that programs and leOds take, the paragraph is
// only the text shown. Any other cell becomes a string with one paragraph for each line, so an
// empty text still gives one empty paragraph.
void escreveCelula(QXmlStreamWriter& w, const CelulaPlanilha& cel)
{
    w.writeStartElement(NsTable, "table-cell");
    if (cel.ehData) {
        const QDateTime dh = numeroParaDataHora(cel.dia);
        // Has to be the name of the cell style that conteudo defines, or the date loses its
        // display format.
        w.writeAttribute(NsTable, "style-name", "ceData");
        w.writeAttribute(NsOffice, "value-type", "date");
        w.writeAttribute(NsOffice, "date-value", dh.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")));
        escreveParagrafo(w, dh.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
    } else {
        w.writeAttribute(NsOffice, "value-type", "string");
        QString texto = cel.texto;
        // Without this each line of a text with Windows line ends would keep a carriage return at
        // its end.
        texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        for (QStringView linha : QStringView(texto).split(u'\n'))
            escreveParagrafo(w, linha);
    }
    w.writeEndElement();
}

// Adds the attribute to the element just started, so it must be called before any content or other
// element is written. A count of one is the format's default and is left out.
void repete(QXmlStreamWriter& w, const char* atributo, int n)
{
    if (n > 1)
        w.writeAttribute(NsTable, atributo, QString::number(n));
}

// Writes only the filled cells and covers the gaps with repeated empty ones. It goes through
// celulas once and depends on the keys coming by row and then by column; in any other order a row
// would be split or the gap counts would be wrong.
void escreveTabela(QXmlStreamWriter& w, const FolhaPlanilha& folha)
{
    w.writeStartElement(NsTable, "table");
    w.writeAttribute(NsTable, "name", folha.nome);
    // Starts at one so that a sheet without cells still declares a column.
    int colunas = 1;
    for (auto it = folha.celulas.cbegin(); it != folha.celulas.cend(); ++it)
        colunas = std::max(colunas, it.key().second);
    w.writeEmptyElement(NsTable, "table-column");
    repete(w, "number-columns-repeated", colunas);

    int proximaLinha = 1;
    auto it = folha.celulas.cbegin();
    if (it == folha.celulas.cend()) {  // a table needs a row
        w.writeStartElement(NsTable, "table-row");
        w.writeEmptyElement(NsTable, "table-cell");
        w.writeEndElement();
    }
    while (it != folha.celulas.cend()) {
        const int linha = it.key().first;
        // With cells in rows 1 and 4 only, proximaLinha is 2 when row 4 comes up, so one empty row
        // repeated 4 - 2 = 2 times stands for rows 2 and 3.
        if (linha > proximaLinha) {
            w.writeStartElement(NsTable, "table-row");
            repete(w, "number-rows-repeated", linha - proximaLinha);
            w.writeEmptyElement(NsTable, "table-cell");
            w.writeEndElement();
        }
        w.writeStartElement(NsTable, "table-row");
        int proximaColuna = 1;
        // Moves the same iterator as the outer loop, which therefore goes on at the first cell of
        // the next filled row.
        for (; it != folha.celulas.cend() && it.key().first == linha; ++it) {
            const int coluna = it.key().second;
            // The same filling inside a row: a first cell in column 3 is preceded by one empty
            // cell repeated twice.
            if (coluna > proximaColuna) {
                w.writeEmptyElement(NsTable, "table-cell");
                repete(w, "number-columns-repeated", coluna - proximaColuna);
            }
            escreveCelula(w, it.value());
            proximaColuna = coluna + 1;
        }
        w.writeEndElement();
        proximaLinha = linha + 1;
    }
    w.writeEndElement();
}

// Writes the styles before the body, the order the format prescribes. The chain is cell, "ceData",
// "NData": each name must be spelled the same where it is defined and where it is used.
void conteudo(QXmlStreamWriter& w, const PastaTrabalho& pasta)
{
    abreDocumento(w, "document-content");

    w.writeStartElement(NsOffice, "automatic-styles");
    w.writeStartElement(NsNumber, "date-style");
    w.writeAttribute(NsStyle, "name", "NData");
    // Only a "text" field reads texto, so the others may pass null. The "long" style asks for
    // padded numbers and a full year, which gives the same look as the dd/MM/yyyy HH:mm:ss text in
    // the cell.
    auto campo = [&](const char* nome, const char* texto) {
        w.writeStartElement(NsNumber, nome);
        if (qstrcmp(nome, "text") == 0)
            w.writeCharacters(texto);
        else
            w.writeAttribute(NsNumber, "style", "long");
        w.writeEndElement();
    };
    campo("day", nullptr); campo("text", "/"); campo("month", nullptr); campo("text", "/");
    campo("year", nullptr); campo("text", " "); campo("hours", nullptr); campo("text", ":");
    campo("minutes", nullptr); campo("text", ":"); campo("seconds", nullptr);
    w.writeEndElement();
    w.writeStartElement(NsStyle, "style");
    w.writeAttribute(NsStyle, "name", "ceData");
    w.writeAttribute(NsStyle, "family", "table-cell");
    w.writeAttribute(NsStyle, "data-style-name", "NData");
    w.writeEndElement();
    w.writeEndElement();

    w.writeStartElement(NsOffice, "body");
    w.writeStartElement(NsOffice, "spreadsheet");
    for (int i = 0; i < pasta.quantidadeFolhas(); ++i)
        escreveTabela(w, pasta.folha(i));
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
}

// The sheet shown on opening.
void configuracoes(QXmlStreamWriter& w, const PastaTrabalho& pasta)
{
    abreDocumento(w, "document-settings");
    w.writeStartElement(NsOffice, "settings");
    w.writeStartElement(NsConfig, "config-item-set");
    w.writeAttribute(NsConfig, "name", "ooo:view-settings");
    w.writeStartElement(NsConfig, "config-item-map-indexed");
    w.writeAttribute(NsConfig, "name", "Views");
    w.writeStartElement(NsConfig, "config-item-map-entry");
    w.writeStartElement(NsConfig, "config-item");
    w.writeAttribute(NsConfig, "name", "ViewId");
    w.writeAttribute(NsConfig, "type", "string");
    w.writeCharacters("view1");
    w.writeEndElement();
    w.writeStartElement(NsConfig, "config-item");
    w.writeAttribute(NsConfig, "name", "ActiveTable");
    w.writeAttribute(NsConfig, "type", "string");
    // The sheet is pointed to by name and not by index, so this must be the same text that
    // escreveTabela writes as the table's name.
    w.writeCharacters(pasta.folha(pasta.indiceAtiva()).nome);
    w.writeEndElement();
    // Also closes the elements still open here, from the map entry up to the root.
    w.writeEndDocument();
}

// An empty part: the only style in use is defined in content.xml, but the manifest lists this file
// and it has to exist.
void estilos(QXmlStreamWriter& w)
{
    abreDocumento(w, "document-styles");
    w.writeEndDocument();
}

// Lists the parts of the package, so a part added in salvaOds needs an entry here as well. The
// "mimetype" entry and the manifest itself are not listed.
void manifesto(QXmlStreamWriter& w)
{
    w.writeStartDocument();
    w.writeStartElement(NsManifest, "manifest");
    w.writeNamespace(NsManifest, "manifest");
    w.writeAttribute(NsManifest, "version", "1.2");
    auto entrada = [&](const char* caminho, const char* tipo) {
        w.writeEmptyElement(NsManifest, "file-entry");
        w.writeAttribute(NsManifest, "full-path", caminho);
        if (qstrcmp(caminho, "/") == 0)
            w.writeAttribute(NsManifest, "version", "1.2");
        w.writeAttribute(NsManifest, "media-type", tipo);
    };
    entrada("/", MimeOds);
    entrada("content.xml", "text/xml");
    entrada("styles.xml", "text/xml");
    entrada("settings.xml", "text/xml");
    w.writeEndDocument();
}

} // namespace

bool salvaOds(const PastaTrabalho& pasta, const QString& caminho, bool substitui, QString* erro)
{
    // The "mimetype" entry comes first and stored, as the format asks.
    QList<EntradaZip> entradas{{QStringLiteral("mimetype"), QByteArray(MimeOds), false}};
    // The names are the paths inside the zip. The lambdas hold pasta by reference, which is enough
    // because they run before this function returns.
    const std::pair<const char*, std::function<void(QXmlStreamWriter&)>> partes[] = {
        {"content.xml", [&](QXmlStreamWriter& w) { conteudo(w, pasta); }},
        {"styles.xml", estilos},
        {"settings.xml", [&](QXmlStreamWriter& w) { configuracoes(w, pasta); }},
        {"META-INF/manifest.xml", manifesto},
    };
    for (const auto& [nome, escreve] : partes) {
        QByteArray xml;
        QXmlStreamWriter w(&xml);
        escreve(w);
        // A character the writer cannot encode (half a surrogate pair in a sheet's name) makes
        // a part no reader opens: nothing is written.
        if (w.hasError())
            return falhaSalvar(caminho, tr_("o texto contém caracteres que o arquivo não comporta"), erro);
        entradas.append({QString::fromLatin1(nome), xml});
    }
    return salvaZip(caminho, entradas, substitui, erro);
}

// ---- reading --------------------------------------------------------------------------------

namespace {

// The text of one <text:p>, with its spaces and tabs.
QString textoParagrafo(QXmlStreamReader& xml)
{
    QString texto;
    // Starts at one for the paragraph that the caller has already entered, and the loop ends on
    // its closing tag. Text is taken at any depth, so words inside a span are kept: the span
    // raises the level to 2 and its end brings it back to 1.
    int nivel = 1;
    while (nivel > 0 && !xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            ++nivel;
            if (xml.name() == u"s") {
                const QStringView c = xml.attributes().value(NsText, QStringLiteral("c"));
                texto += QString(c.isEmpty() ? 1 : c.toInt(), ' ');
            } else if (xml.name() == u"tab") {
                texto += '\t';
            } else if (xml.name() == u"line-break") {
                texto += '\n';
            }
        } else if (xml.isEndElement()) {
            --nivel;
        } else if (xml.isCharacters()) {
            texto += xml.text();
        }
    }
    return texto;
}

} // namespace

bool leOds(const QString& caminho, PastaTrabalho& pasta, QString* erro)
{
    // Returns false so that callers can return its result directly; erro may be null.
    auto falha = [&](const QString& razao) {
        if (erro)
            *erro = tr_("Não foi possível ler o arquivo") + " " + caminho + ": " + razao;
        return false;
    };
    QByteArray dados;
    if (!leEntradaZip(caminho, QStringLiteral("content.xml"), dados, erro, qint64(512) * 1024 * 1024))
        return false;

    QList<FolhaPlanilha> folhas;
    QXmlStreamReader xml(dados);
    // Position of the last row and cell counted. Both are raised before use, so the first cell of
    // a sheet gets row 1, column 1.
    int linha = 0, coluna = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement() || xml.namespaceUri() != NsTable)
            continue;
        const QXmlStreamAttributes at = xml.attributes();
        if (xml.name() == u"table") {
            folhas.append(FolhaPlanilha{at.value(NsTable, QStringLiteral("name")).toString(), {}});
            linha = 0;
        } else if (xml.name() == u"table-row" && !folhas.isEmpty()) {
            const int n = at.hasAttribute(NsTable, QStringLiteral("number-rows-repeated"))
                              ? at.value(NsTable, QStringLiteral("number-rows-repeated")).toInt() : 1;
            // A repeated row has to move the count although its content is skipped: after row 1, a
            // row repeated 3 times takes linha to 2 and then to 4, and the next row is 5.
            linha += 1;
            coluna = 0;
            if (n > 1) {  // repeated rows are empty in the files written here; skip them whole
                xml.skipCurrentElement();
                linha += n - 1;
            }
        } else if ((xml.name() == u"table-cell" || xml.name() == u"covered-table-cell") && !folhas.isEmpty()) {
            const int n = at.hasAttribute(NsTable, QStringLiteral("number-columns-repeated"))
                              ? at.value(NsTable, QStringLiteral("number-columns-repeated")).toInt() : 1;
            // Copied into strings now, because value() gives only views and the loop below moves
            // the reader on.
            const QString tipo = at.value(NsOffice, QStringLiteral("value-type")).toString();
            const QString valorData = at.value(NsOffice, QStringLiteral("date-value")).toString();
            QStringList paragrafos;
            // Reads up to the cell's closing tag. textoParagrafo consumes each paragraph's own
            // end, so the end seen here is the cell's; an empty cell ends at once with no
            // paragraphs.
            while (!xml.atEnd()) {
                xml.readNext();
                if (xml.isStartElement() && xml.name() == u"p")
                    paragrafos << textoParagrafo(xml);
                else if (xml.isEndElement() && (xml.name() == u"table-cell" || xml.name() == u"covered-table-cell"))
                    break;
            }
            // A missing, zero or unreadable count still stands for one cell. Cells without a value
            // type are not stored but do move the column, which keeps the cells after a gap in
            // place.
            for (int k = 0; k < std::max(1, n); ++k) {
                ++coluna;
                if (tipo.isEmpty())
                    continue;
                CelulaPlanilha cel;
                const QDateTime dh = QDateTime::fromString(valorData, Qt::ISODate);
                // A date whose value cannot be parsed falls back to the text shown in the cell.
                if (tipo == u"date" && dh.isValid()) {
                    cel.ehData = true;
                    cel.dia = dataHoraParaNumero(dh);
                } else {
                    cel.texto = paragrafos.join('\n');
                }
                folhas.last().celulas.insert({linha, coluna}, cel);
            }
        }
    }
    // Looked at before the sheet count, because a parse error also ends the loop and the parser's
    // own message says more than "formato inválido".
    if (xml.hasError())
        return falha(xml.errorString());
    if (folhas.isEmpty())
        return falha(tr_("formato inválido"));
    // Reached only after the whole part was parsed, so a failed read leaves pasta as it was.
    pasta.substitui(std::move(folhas), 0);
    return true;
}

bool apresentaPlanilhaOds(const PastaTrabalho& pasta, const QString& nomeBase,
                          const AbridorDocumento& abridor, QString* caminho, QString* erro)
{
    // The helper supplies destino, and passing false for substitui makes the save fail rather than
    // replace a file already there.
    return apresentaArquivoPlanilha(nomeBase, QStringLiteral(".ods"),
                                    [&](const QString& destino, QString* e) { return salvaOds(pasta, destino, false, e); },
                                    abridor, caminho, erro);
}

} // namespace koru
