/*
 * Holds a workbook in memory, writes it as an .xlsx file through libxlsxwriter, reads such files
 * back and hands new ones to the desktop. Reading has two modes over one routine: a lenient one
 * that turns what it can into texts and dates, and a strict one that refuses content the writer
 * does not produce, since saving again would lose it. Writing and strict reading must therefore
 * change together: a new style, element or attribute in the output also needs its place in the
 * strict lists. Presenting picks a free name in a private folder, saves there and only then opens
 * the file.
 */
#include "platform/PastaTrabalho.h"

#include "platform/ArquivoZip.h"
#include "platform/SafePath.h"
#include "platform/SalvaTemporario.h"
#include "platform/Translate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QXmlStreamReader>

#include <xlsxwriter.h>

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

namespace koru {

namespace {

// Strict reading compares a file's format code with this same text, so changing it makes workbooks
// written earlier impossible to reopen.
const char* const FormatoData = "dd/mm/yyyy hh:mm:ss";

QString erroNome(const QString& nome)
{
    return tr_("Nome de planilha inválido") + ": " + nome;
}

// The spreadsheet format writes a character that XML cannot hold as "_x", four hex digits and
// "_", and readers turn every such escape back into its character. The texts are escaped here,
// before the library sees them: a control character (a NUL included, which would end the
// library's text) as its escape, in the library's own spelling ("_x001F_"), and the "_" that
// begins an escape-shaped run of the text itself as "_x005F_", so that the run reads as typed.
// Half a surrogate pair, U+FFFE and U+FFFF have no escape and are dropped, as the other office
// writers drop them.
bool hexa(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F');
}

bool controle(QChar c)
{
    return c.unicode() < 0x20 && c != u'\t' && c != u'\n';
}

// "_x" and four hex digits at i, and a character after them (an escape when it is "_").
bool comecoDeEscape(QStringView texto, qsizetype i)
{
    // The bound asks for a seventh character, so callers may read texto[i + 6] once this is true.
    return i + 6 < texto.size() && texto[i] == u'_' && texto[i + 1] == u'x' && hexa(texto[i + 2]) && hexa(texto[i + 3])
           && hexa(texto[i + 4]) && hexa(texto[i + 5]);
}

// The typed text "_x0041_" is written as "_x005F_x0041_"; reading turns "_x005F_" into "_" and
// copies "x0041_", which gives the typed text again. The same is needed for "_x0041" before a
// control character U+0001: the output would be "_x0041_x0001_", and a reader would take its first
// seven characters for the letter A.
QByteArray textoXlsx(QStringView texto)
{
    QString r;
    r.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        // A whole pair is copied in one step, so its low half is not met alone on the next turn
        // and dropped.
        if (c.isHighSurrogate() && i + 1 < texto.size() && texto[i + 1].isLowSurrogate()) {
            r += c;
            r += texto[++i];
        } else if (c.isSurrogate() || c.unicode() == 0xFFFE || c.unicode() == 0xFFFF)
            continue;  // half a pair or a non-character: no escape holds them, so they are dropped
        else if (controle(c))
            r += QString::asprintf("_x%04X_", unsigned(c.unicode()));
        // Closed by a "_" of its own or by the escape of a control character that follows.
        else if (comecoDeEscape(texto, i) && (texto[i + 6] == u'_' || controle(texto[i + 6])))
            r += QStringLiteral("_x005F_");
        else
            r += c;
    }
    return r.toUtf8();
}

// A text as written in the file, its escapes turned back into their characters.
QString textoDeXlsx(const QString& escrito)
{
    if (!escrito.contains(QStringLiteral("_x")))
        return escrito;
    QString r;
    r.reserve(escrito.size());
    for (qsizetype i = 0; i < escrito.size();) {
        if (comecoDeEscape(escrito, i) && escrito[i + 6] == u'_') {
            // The four digits are read as hexadecimal, so "_x001F_" gives character 31. The index
            // then passes all seven characters and the "_" made from "_x005F_" is not taken as the
            // start of another escape.
            r += QChar(char16_t(QStringView(escrito).mid(i + 2, 4).toUShort(nullptr, 16)));
            i += 7;
        } else {
            r += escrito[i++];
        }
    }
    return r;
}

bool nomeFolhaValido(const QString& nome)
{
    if (nome.isEmpty() || nome.size() > 31 || nome.startsWith('\'') || nome.endsWith('\''))
        return false;
    for (QChar c : nome)
        if (QStringLiteral("[]:*?/\\").contains(c) || c.unicode() < 0x20)
            return false;
    return true;
}

} // namespace

PastaTrabalho::PastaTrabalho()
{
    m_folhas.append(FolhaPlanilha{QStringLiteral("Plan1"), {}});
}

void PastaTrabalho::adicionaFolha()
{
    // The numbers are tried from 1 at each call, so a number freed by renaming a sheet is used
    // again. The comparison ignores case, as in nomeiaFolha.
    int n = 1;
    auto usado = [this](const QString& nome) {
        for (const FolhaPlanilha& f : m_folhas)
            if (f.nome.compare(nome, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };
    while (usado(QStringLiteral("Plan%1").arg(n)))
        ++n;
    // m_ativa stays the same and now points at the new sheet, since the insertion moves the old
    // active one a place on. With only "Plan1" at index 0, the list becomes "Plan2", "Plan1" and
    // index 0 is "Plan2".
    m_folhas.insert(m_ativa, FolhaPlanilha{QStringLiteral("Plan%1").arg(n), {}});
}

bool PastaTrabalho::nomeiaFolha(int indice, const QString& nome, QString* erro)
{
    // The index is tested before anything uses it, and the loop stops at the first clash. The
    // sheet itself is left out of the comparison, so "plan1" can become "Plan1".
    bool valido = indice >= 0 && indice < m_folhas.size() && nomeFolhaValido(nome);
    for (int i = 0; valido && i < m_folhas.size(); ++i)
        if (i != indice && m_folhas[i].nome.compare(nome, Qt::CaseInsensitive) == 0)
            valido = false;
    if (!valido) {
        if (erro)
            *erro = erroNome(nome);
        return false;
    }
    m_folhas[indice].nome = nome;
    return true;
}

bool PastaTrabalho::dentro(int linha, int coluna) const
{
    return linha >= 1 && linha <= MaxLinhas && coluna >= 1 && coluna <= MaxColunas;
}

bool PastaTrabalho::texto(int linha, int coluna, const QString& valor)
{
    if (!dentro(linha, coluna) || valor.size() > MaxTexto)
        return false;
    // A cell already at this row and column is replaced, whether it was a text or a date. An empty
    // text is kept as a cell here, although salvaXlsx writes none for it. Indexing by m_ativa
    // relies on the list never being empty.
    m_folhas[m_ativa].celulas.insert({linha, coluna}, CelulaPlanilha{false, valor, 0});
    return true;
}

bool PastaTrabalho::data(int linha, int coluna, double dia)
{
    // A NaN or an infinity has no form as a number cell, so it is refused here and not at saving.
    if (!dentro(linha, coluna) || !std::isfinite(dia))
        return false;
    m_folhas[m_ativa].celulas.insert({linha, coluna}, CelulaPlanilha{true, {}, dia});
    return true;
}

const CelulaPlanilha* PastaTrabalho::celula(int indiceFolha, int linha, int coluna) const
{
    if (indiceFolha < 0 || indiceFolha >= m_folhas.size())
        return nullptr;
    auto it = m_folhas[indiceFolha].celulas.constFind({linha, coluna});
    // The pointer leads into the workbook's own map; use it before the workbook is changed or
    // destroyed.
    return it == m_folhas[indiceFolha].celulas.constEnd() ? nullptr : &it.value();
}

void PastaTrabalho::substitui(QList<FolhaPlanilha> folhas, int ativa)
{
    // Keeps two rules the other methods rely on: there is at least one sheet, and m_ativa is the
    // index of an existing one. An index out of range falls back to the first sheet.
    if (folhas.isEmpty())
        folhas.append(FolhaPlanilha{QStringLiteral("Plan1"), {}});
    m_folhas = std::move(folhas);
    m_ativa = (ativa >= 0 && ativa < m_folhas.size()) ? ativa : 0;
}

// ---- writing --------------------------------------------------------------------------------

bool salvaXlsx(const PastaTrabalho& pasta, const QString& caminho, bool substitui, QString* erro)
{
    // libxlsxwriter writes the whole file at close under the name it was given.
    return salvaPorTemporario(caminho, substitui, [&](const QByteArray& temporario, QString* razao) {
        lxw_workbook* wb = workbook_new(temporario.constData());
        if (!wb) {
            *razao = tr_("falha ao criar a planilha");
            return false;
        }
        lxw_format* formatoData = workbook_add_format(wb);
        format_set_num_format(formatoData, FormatoData);

        lxw_error resultado = LXW_NO_ERROR;
        for (int i = 0; i < pasta.quantidadeFolhas() && resultado == LXW_NO_ERROR; ++i) {
            const FolhaPlanilha& folha = pasta.folha(i);
            lxw_worksheet* ws = workbook_add_worksheet(wb, folha.nome.toUtf8().constData());
            if (!ws) {
                // The library returns only a null pointer here, without a reason, so this one code
                // stands for every refused sheet.
                resultado = LXW_ERROR_SHEETNAME_ALREADY_USED;
                break;
            }
            if (i == pasta.indiceAtiva())
                worksheet_activate(ws);
            // The map is ordered by its (row, column) key, so the cells go out row by row and from
            // left to right.
            for (auto it = folha.celulas.cbegin(); it != folha.celulas.cend() && resultado == LXW_NO_ERROR; ++it) {
                // The library counts from 0 and the workbook from 1: cell (1, 1) goes to (0, 0).
                const lxw_row_t linha = lxw_row_t(it.key().first - 1);
                const lxw_col_t coluna = lxw_col_t(it.key().second - 1);
                // An empty text leaves no cell in the file, so after reading back celula() gives
                // null for it.
                if (it->ehData)
                    resultado = worksheet_write_number(ws, linha, coluna, it->dia, formatoData);
                else if (!it->texto.isEmpty())
                    resultado = worksheet_write_string(ws, linha, coluna, textoXlsx(it->texto).constData(), nullptr);
            }
        }
        // Closing also frees wb, so it must run after a failed cell too. The first error is the
        // one reported; the result of closing counts only when all went well before.
        const lxw_error fecho = workbook_close(wb);
        if (resultado == LXW_NO_ERROR)
            resultado = fecho;
        if (resultado != LXW_NO_ERROR) {
            *razao = QString::fromUtf8(lxw_strerror(resultado));
            return false;
        }
        return true;
    }, erro);
}

// ---- reading --------------------------------------------------------------------------------

namespace {

// A part of a workbook larger than this is not read.
constexpr qint64 MaximoParte = qint64(512) * 1024 * 1024;

// "B12" -> (12, 2).
bool referencia(QStringView ref, int& linha, int& coluna)
{
    // The letters are digits in base 26 with A as 1: "AB3" gives 1 * 26 + 2 = 28 for the column
    // and 3 for the row. "12" fails for want of letters and "B" for want of a number.
    int i = 0;
    coluna = 0;
    while (i < ref.size() && ref[i].isLetter())
        coluna = coluna * 26 + (ref[i++].toUpper().unicode() - 'A' + 1);
    bool ok = false;
    linha = ref.mid(i).toInt(&ok);
    return ok && i > 0 && linha >= 1 && coluna >= 1;
}

// A number format code that shows a date or time (outside quoted text and brackets).
bool formatoDeData(const QString& codigo)
{
    // "[Red]0.00" is no date, because the "d" stands in brackets, nor is a "d" inside quotes.
    // "[h]:mm" is one through its "m" outside them.
    bool aspas = false, colchete = false;
    for (QChar c : codigo) {
        if (c == '"')
            aspas = !aspas;
        else if (!aspas && c == '[')
            colchete = true;
        else if (!aspas && c == ']')
            colchete = false;
        else if (!aspas && !colchete && QStringLiteral("dDmMyYhHsS").contains(c))
            return true;
    }
    return false;
}

// Every text of a <si> or <is> element, runs joined, escapes turned back.
QString textoElemento(QXmlStreamReader& xml)
{
    // Copied, because the view that name() returns does not outlast the next readNext(). The
    // reader is left on the closing tag of this element, so the caller's loop goes on with the
    // next one.
    const QString fim = xml.name().toString();
    QString texto;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"t")
            texto += textoDeXlsx(xml.readElementText());
        else if (xml.isEndElement() && xml.name() == fim)
            break;
    }
    return texto;
}

// "worksheets/sheet1.xml" relative to "xl/" -> "xl/worksheets/sheet1.xml"; an absolute target
// ("/xl/...") drops its slash.
QString alvoRelativo(const QString& base, const QString& alvo)
{
    if (alvo.startsWith('/'))
        return alvo.mid(1);
    return QDir::cleanPath(base + alvo);
}

// What a reopened workbook may hold: the parts, elements and attributes salvaXlsx writes.
// Anything else (formulas, other styles, merged cells, drawings, comments, hidden sheets...)
// would be lost by writing the workbook again.
bool parteNossa(const QString& nome)
{
    static const QStringList partes = {
        QStringLiteral("[Content_Types].xml"), QStringLiteral("_rels/.rels"),
        QStringLiteral("docProps/app.xml"),    QStringLiteral("docProps/core.xml"),
        QStringLiteral("xl/workbook.xml"),     QStringLiteral("xl/_rels/workbook.xml.rels"),
        QStringLiteral("xl/styles.xml"),       QStringLiteral("xl/theme/theme1.xml"),
        QStringLiteral("xl/sharedStrings.xml")};
    // Only the sheets themselves match. A relationships part of a sheet,
    // "xl/worksheets/_rels/sheet1.xml.rels", does not, and so a sheet with links or drawings
    // attached is refused.
    static const QRegularExpression folha(QStringLiteral("^xl/worksheets/sheet[0-9]+\\.xml$"));
    return partes.contains(nome) || folha.match(nome).hasMatch();
}

bool soElementos(QXmlStreamReader& xml, std::initializer_list<QStringView> nomes)
{
    // Text, end tags and other tokens pass, so callers can ask after each readNext() without
    // looking at the token first.
    if (!xml.isStartElement())
        return true;
    for (QStringView n : nomes)
        if (xml.name() == n)
            return true;
    return false;
}

bool soAtributos(const QXmlStreamAttributes& at, std::initializer_list<QStringView> nomes)
{
    // The qualified name includes the prefix, so "r:id" in a list matches only an attribute
    // written with that very prefix.
    for (const QXmlStreamAttribute& a : at) {
        bool conhecido = false;
        for (QStringView n : nomes)
            conhecido = conhecido || a.qualifiedName() == n;
        if (!conhecido)
            return false;
    }
    return true;
}

// The parts are read in the order they depend on each other: the workbook gives sheet names and
// relationship ids, the relationships turn the ids into part names, and the shared texts and
// styles must be known before a cell can be understood. Everything is gathered in local lists and
// pasta is touched only at the end, so a failure at any point leaves it as it was. With estrito,
// unknown content is a failure; without it, unknown content is passed over.
bool leXlsx(const QString& caminho, PastaTrabalho& pasta, QString* erro, bool estrito)
{
    auto falha = [&](const QString& razao) {
        if (erro)
            *erro = tr_("Não foi possível ler o arquivo") + " " + caminho + ": " + razao;
        return false;
    };
    const QString alheio = tr_("contém fórmulas, formatos ou objetos que não são desta exportação");
    LeitorZip z;
    if (!z.abre(caminho, erro))
        return false;
    if (estrito) {
        const QStringList nomes = z.nomes();
        if (!std::all_of(nomes.cbegin(), nomes.cend(), parteNossa))
            return falha(alheio);
    }

    QByteArray dados;
    // This part is required. The relationships, shared texts and styles may be absent and then
    // leave their tables empty; a cell that refers to a missing shared text fails later.
    if (!z.le(QStringLiteral("xl/workbook.xml"), dados, MaximoParte))
        return falha(tr_("formato inválido"));
    struct Entrada { QString nome, rid; };
    QList<Entrada> entradas;
    int ativa = 0;
    {
        QXmlStreamReader xml(dados);
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement())
                continue;
            if (estrito && !soElementos(xml, {u"workbook", u"fileVersion", u"workbookPr", u"bookViews", u"workbookView",
                                              u"sheets", u"sheet", u"calcPr"}))
                return falha(alheio);
            // Without the attribute the conversion gives 0, the first sheet. A number beyond the
            // last sheet is corrected by substitui.
            if (xml.name() == u"workbookView")
                ativa = xml.attributes().value(QLatin1String("activeTab")).toInt();
            else if (xml.name() == u"sheet") {
                if (estrito && !soAtributos(xml.attributes(), {u"name", u"sheetId", u"r:id"}))
                    return falha(alheio);  // a hidden sheet, say
                QString rid;
                // The id is found by its local name and namespace, not by the text "r:id", since
                // another writer may use a different prefix.
                for (const QXmlStreamAttribute& a : xml.attributes())
                    if (a.name() == u"id" && a.namespaceUri().toString().contains(u"relationships"))
                        rid = a.value().toString();
                entradas.append({xml.attributes().value(QLatin1String("name")).toString(), rid});
            }
        }
        if (xml.hasError())
            return falha(xml.errorString());
    }

    QHash<QString, QString> alvos;
    if (z.le(QStringLiteral("xl/_rels/workbook.xml.rels"), dados, MaximoParte)) {
        QXmlStreamReader xml(dados);
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == u"Relationship")
                alvos.insert(xml.attributes().value(QLatin1String("Id")).toString(),
                             alvoRelativo(QStringLiteral("xl/"), xml.attributes().value(QLatin1String("Target")).toString()));
        }
    }

    QStringList compartilhados;
    if (z.le(QStringLiteral("xl/sharedStrings.xml"), dados, MaximoParte)) {
        QXmlStreamReader xml(dados);
        while (!xml.atEnd()) {
            xml.readNext();
            if (estrito && !soElementos(xml, {u"sst", u"si", u"t"}))
                return falha(alheio);  // rich text runs
            // Cells refer to shared texts by position, so an <si> without text must still add an
            // empty entry; skipping it would shift all that follow.
            if (xml.isStartElement() && xml.name() == u"si")
                compartilhados.append(textoElemento(xml));
        }
        if (estrito && xml.hasError())
            return falha(xml.errorString());
    }

    // Which cell styles show dates; reopened, a style is either the plain one or our date's.
    QList<bool> estiloData;
    if (z.le(QStringLiteral("xl/styles.xml"), dados, MaximoParte)) {
        QHash<int, QString> formatos;
        QXmlStreamReader xml(dados);
        // The styles part also has <xf> elements in other lists, such as cellStyleXfs. A cell's
        // style number counts only those in cellXfs, so the others must not enter estiloData.
        bool emCellXfs = false;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == u"numFmt")
                formatos.insert(xml.attributes().value(QLatin1String("numFmtId")).toInt(),
                                xml.attributes().value(QLatin1String("formatCode")).toString());
            else if (xml.isStartElement() && xml.name() == u"cellXfs")
                emCellXfs = true;
            else if (xml.isEndElement() && xml.name() == u"cellXfs")
                emCellXfs = false;
            else if (emCellXfs && xml.isStartElement()) {
                const QXmlStreamAttributes at = xml.attributes();
                const int id = at.value(QLatin1String("numFmtId")).toInt();
                if (estrito) {
                    // The first style must be the plain one with format 0 and any later one must
                    // carry FormatoData, looked up in formatos. The numFmt elements come before
                    // cellXfs in the part, so that table is already filled here.
                    const bool simples = xml.name() == u"xf" && at.value(QLatin1String("fontId")).toInt() == 0
                                         && at.value(QLatin1String("fillId")).toInt() == 0
                                         && at.value(QLatin1String("borderId")).toInt() == 0
                                         && soAtributos(at, {u"numFmtId", u"fontId", u"fillId", u"borderId", u"xfId",
                                                             u"applyNumberFormat"})
                                         && (estiloData.isEmpty() ? id == 0 : formatos.value(id) == QLatin1String(FormatoData));
                    if (!simples)
                        return falha(alheio);  // fonts, fills, borders, alignment...
                    // The first style adds false and later ones true; with the plain style and the
                    // date style the list is {false, true}.
                    estiloData.append(!estiloData.isEmpty());
                    continue;
                }
                // Formats 14 to 22 and 45 to 47 are dates and times built into the file format,
                // and files use them without a numFmt entry. Another id counts as a date only
                // through its format code. Child elements of an xf add nothing, which keeps the
                // positions right.
                if (xml.name() == u"xf")
                    estiloData.append((id >= 14 && id <= 22) || (id >= 45 && id <= 47)
                                      || (formatos.contains(id) && formatoDeData(formatos.value(id))));
            }
        }
        if (estrito && xml.hasError())
            return falha(xml.errorString());
    }

    QList<FolhaPlanilha> folhas;
    for (const Entrada& e : entradas) {
        FolhaPlanilha folha{e.nome, {}};
        // An id without a target looks up an empty part name. One sheet that cannot be read fails
        // the whole file, so a workbook never comes back with a sheet silently absent.
        if (!z.le(alvos.value(e.rid), dados, MaximoParte))
            return falha(tr_("formato inválido"));
        QXmlStreamReader xml(dados);
        while (!xml.atEnd()) {
            xml.readNext();
            if (estrito && !soElementos(xml, {u"worksheet", u"dimension", u"sheetViews", u"sheetView", u"sheetFormatPr",
                                              u"sheetData", u"row", u"c", u"v", u"pageMargins"}))
                return falha(alheio);  // formulas, merged cells, drawings, column widths...
            // Other row attributes, such as a height or a hidden mark, have no place in
            // FolhaPlanilha and would be lost on saving.
            if (estrito && xml.isStartElement() && xml.name() == u"row"
                && !soAtributos(xml.attributes(), {u"r", u"spans"}))
                return falha(alheio);
            if (!xml.isStartElement() || xml.name() != u"c")
                continue;
            int linha = 0, coluna = 0;
            const QXmlStreamAttributes at = xml.attributes();
            if (!referencia(at.value(QLatin1String("r")), linha, coluna))
                return falha(tr_("formato inválido"));
            const QString tipo = at.value(QLatin1String("t")).toString();
            const int estilo = at.value(QLatin1String("s")).toInt();
            // A style number outside the table counts as no date.
            const bool comData = estilo >= 0 && estilo < estiloData.size() && estiloData[estilo];
            // Reopened: a text of the plain style, or a number of the date style.
            if (estrito && !(tipo == u"s" ? estilo == 0 : (tipo.isEmpty() || tipo == u"n") && comData))
                return falha(alheio);
            QString valor;
            bool temValor = false;
            // Reads on to the cell's closing tag. In the lenient mode a formula element is passed
            // over and the stored result in <v> is taken, so the cell becomes its last computed
            // value.
            while (!xml.atEnd()) {
                xml.readNext();
                if (estrito && !soElementos(xml, {u"v"}))
                    return falha(alheio);
                if (xml.isStartElement() && xml.name() == u"v") {
                    valor = xml.readElementText();
                    temValor = true;
                } else if (xml.isStartElement() && xml.name() == u"is") {
                    valor = textoElemento(xml);
                    temValor = true;
                } else if (xml.isEndElement() && xml.name() == u"c")
                    break;
            }
            // A cell with only a style has nothing to keep and is not stored.
            if (!temValor)
                continue;
            CelulaPlanilha cel;
            if (tipo == u"s") {
                const int i = valor.toInt();
                if (i < 0 || i >= compartilhados.size())
                    return falha(tr_("formato inválido"));
                cel.texto = compartilhados[i];
            } else if (tipo.isEmpty() || tipo == u"n") {
                bool ok = false;
                // With the date style, "45358.5" becomes a date cell with that day number; with
                // another style it stays the text "45358.5". In the strict mode the style has been
                // checked above, so only a value that is no number fails here.
                const double v = valor.toDouble(&ok);
                if (ok && comData) {
                    cel.ehData = true;
                    cel.dia = v;
                } else if (estrito) {
                    return falha(tr_("formato inválido"));
                } else {
                    cel.texto = valor;
                }
            } else {
                // Reached only in the lenient mode: inline texts, formula texts, booleans and
                // errors keep their value as text, so a true boolean becomes "1".
                cel.texto = valor;
            }
            folha.celulas.insert({linha, coluna}, cel);
        }
        // A parse error also ends the loops above, because atEnd() is then true. Without this test
        // a truncated part would pass as a shorter sheet.
        if (xml.hasError())
            return falha(xml.errorString());
        folhas.append(std::move(folha));
    }
    if (folhas.isEmpty())
        return falha(tr_("formato inválido"));
    pasta.substitui(std::move(folhas), ativa);
    return true;
}

} // namespace

bool leXlsx(const QString& caminho, PastaTrabalho& pasta, QString* erro)
{
    return leXlsx(caminho, pasta, erro, false);
}

bool reabreXlsx(const QString& caminho, PastaTrabalho& pasta, QString* erro)
{
    return leXlsx(caminho, pasta, erro, true);
}

// ---- presenting -----------------------------------------------------------------------------

namespace {
QString& pastaDefinida()
{
    // Created at the first call and shared by the setter and pastaPlanilhas; empty means the
    // default folder.
    static QString pasta;
    return pasta;
}
} // namespace

void definePastaPlanilhas(const QString& pasta)
{
    pastaDefinida() = pasta;
}

QString pastaPlanilhas(QString* erro)
{
    // A folder set through definePastaPlanilhas is used as it stands; "Planilhas" is added only to
    // the default base.
    QString pasta = pastaDefinida();
    if (pasta.isEmpty()) {
        const QString base = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
        if (base.isEmpty()) {
            if (erro)
                *erro = tr_("Não foi possível criar a pasta") + " " + QStringLiteral("Planilhas");
            return {};
        }
        pasta = base + QStringLiteral("/Planilhas");
    }
    // mkpath succeeds when the folder is already there, so chmod runs in both cases and sets the
    // mode whatever the umask was. This holds for a folder set by definePastaPlanilhas too: an
    // existing one loses its access for group and others. A failed chmod counts as failure.
    if (!QDir().mkpath(pasta) || ::chmod(QFile::encodeName(pasta).constData(), 0700) != 0) {
        if (erro)
            *erro = tr_("Não foi possível criar a pasta") + " " + pasta;
        return {};
    }
    return pasta;
}

AbridorDocumento abridorDesktop()
{
    // True means only that xdg-open was started; whether an application then showed the file is
    // not known here. The path is passed as an argument without a shell, so spaces and quotes in
    // it need no escaping.
    return [](const QString& caminho) {
        return QProcess::startDetached(QStringLiteral("xdg-open"), {caminho});
    };
}

bool abreParaUsuario(const AbridorDocumento& abridor, const QString& caminho, QString* erro)
{
    // An empty std::function is tested first, since calling it would throw.
    if (abridor && abridor(caminho))
        return true;
    if (erro)
        *erro = tr_("Não foi possível abrir o arquivo") + " " + caminho;
    return false;
}

bool apresentaArquivoPlanilha(const QString& nomeBase, const QString& extensao, const SalvaPlanilha& salva,
                              const AbridorDocumento& abridor, QString* caminho, QString* erro)
{
    const QString pastaDestino = pastaPlanilhas(erro);
    if (pastaDestino.isEmpty())
        return false;
    const QString base = nomeSeguro(nomeBase) ? nomeBase : QStringLiteral("Planilha");
    QString destino;
    // For the base "Respostas" the names tried are "Respostas.xlsx", "Respostas (2).xlsx",
    // "Respostas (3).xlsx" and so on, until one is free and salva succeeds.
    for (int n = 1;; ++n) {
        destino = pastaDestino + '/' + base + (n == 1 ? QString() : QStringLiteral(" (%1)").arg(n)) + extensao;
        if (QFileInfo::exists(destino))
            continue;
        // A new text for each try, so the message of a name lost to another writer does not reach
        // the caller when a later name works.
        QString erroSalva;
        if (salva(destino, &erroSalva))
            break;
        // The name was free at the test above, so if it exists after the failure it was probably
        // taken in between, and the next number is tried. If it does not exist, the failure has
        // another cause, such as a full disk, and trying again would not help. The limit ends the
        // retries when salva keeps failing this way.
        if (QFileInfo::exists(destino) && n < 1000)
            continue;  // taken meanwhile
        if (erro)
            *erro = erroSalva;
        return false;
    }
    // Set before opening, so the caller can still name the file when the opener fails.
    if (caminho)
        *caminho = destino;
    return abreParaUsuario(abridor, destino, erro);
}

bool apresentaPastaTrabalho(const PastaTrabalho& pasta, const QString& nomeBase,
                            const AbridorDocumento& abridor, QString* caminho, QString* erro)
{
    // Saving with substitui false matters to the search for a name: a file that appears after the
    // existence test must make the save fail, not be replaced.
    return apresentaArquivoPlanilha(nomeBase, QStringLiteral(".xlsx"),
                                    [&](const QString& destino, QString* e) { return salvaXlsx(pasta, destino, false, e); },
                                    abridor, caminho, erro);
}

} // namespace koru
