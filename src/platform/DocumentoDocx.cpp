/*
 * Builds a Word document by inserting paragraphs, pictures, tables and page breaks into a template
 * package. abreModelo reads the template and divideDocumento cuts its document.xml in two at the
 * place of the new blocks, noting the prefixes, text width and drawing ids they need. The adiciona
 * methods append XML to corpo, and pictures also add a media part and a relationship. entradas
 * joins the pieces into a package that salva writes. abreModelo must succeed before blocks are
 * added, since they use what it found.
 */
#include "platform/DocumentoDocx.h"

#include "platform/TextoXml.h"
#include "platform/Translate.h"

#include <QDir>
#include <QHash>
#include <QSet>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>

namespace koru {

namespace {

// Template elements are recognised by these addresses and not by prefix, because a document may
// bind any prefix to them.
const QString NsW = QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");
const QString NsR = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");
const QString NsWp = QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing");
const QString NsA = QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/main");
const QString NsPic = QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/picture");
const QString NsRels = QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships");
const QString NsTipos = QStringLiteral("http://schemas.openxmlformats.org/package/2006/content-types");
const QString TipoImagem = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/image");

const QString Documento = QStringLiteral("word/document.xml");
const QString Relacoes = QStringLiteral("word/_rels/document.xml.rels");
const QString Tipos = QStringLiteral("[Content_Types].xml");

// An inch is 914400 EMU and 1440 twips, so a twip is 914400 / 1440 = 635 EMU; a pixel is 914400 /
// 96 = 9525.
constexpr qint64 EmuPorTwip = 635;
constexpr qint64 EmuPorPixel = 9525;    // at 96 pixels per inch
constexpr int MargemCelulaTwips = 108;  // the default cell margin on each side

// A child element of a small part (relationships, content types), kept to be written again.
struct Elemento {
    QString nome;
    QXmlStreamAttributes atributos;
};

// The children of the root element of a small XML part; false when it does not parse.
bool leFilhos(const QByteArray& xml, QList<Elemento>& filhos)
{
    QXmlStreamReader x(xml);
    int nivel = 0;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement()) {
            // Level 1 is the root, so level 2 takes only its direct children; text and deeper
            // elements are not kept.
            if (++nivel == 2)
                filhos.append({x.name().toString(), x.attributes()});
        } else if (x.isEndElement()) {
            --nivel;
        }
    }
    // The loop also ends on a parse error, so only this test tells a complete part from a broken
    // one.
    return !x.hasError();
}

QByteArray escreveFilhos(const QString& ns, const char* raiz, const QList<Elemento>& filhos)
{
    QByteArray xml;
    QXmlStreamWriter w(&xml);
    w.writeStartDocument(QStringLiteral("1.0"), true);
    // Set before the root is started, the namespace is declared on it and the elements come out
    // without a prefix.
    w.writeDefaultNamespace(ns);
    w.writeStartElement(ns, QString::fromLatin1(raiz));
    for (const Elemento& e : filhos) {
        w.writeEmptyElement(ns, e.nome);
        // Only attributes without a namespace are written back; the ones used here, such as Id,
        // Target and Extension, have none.
        for (const QXmlStreamAttribute& a : e.atributos)
            if (a.namespaceUri().isEmpty())
                w.writeAttribute(a.name().toString(), a.value().toString());
    }
    w.writeEndDocument();
    return xml;
}

// "png" or "jpeg" by the file's first bytes; empty for anything else.
QString formatoImagem(const QByteArray& dados)
{
    if (dados.startsWith("\x89PNG\r\n\x1a\n"))
        return QStringLiteral("png");
    if (dados.startsWith("\xFF\xD8\xFF"))
        return QStringLiteral("jpeg");
    return {};
}

} // namespace

struct DocumentoDocx::Dados {
    bool aberto = false;
    QList<EntradaZip> modelo;          // the template's entries, in their order
    // Both halves are kept as text and joined again unchanged, so the template's own markup is
    // never written anew.
    QString antes, depois;             // document.xml around the place of the new blocks
    QString corpo;                     // the blocks added
    // Prefixes of the namespaces the blocks use, and the declarations they carry when the
    // template leaves a namespace unbound.
    QString w, r, wp;
    QList<QPair<QString, QString>> declaracoes;  // (prefix, uri)
    int larguraTextoTwips = 9638;      // A4 with margins of 2 cm, unless the template says
    qint64 proximoDesenho = 1;         // drawing ids are unique in a document
    QList<Elemento> relacoes, tipos;
    // The part names, in lower case, and the relationship ids already taken; registraImagem looks
    // here so that a new picture does not collide with the template's.
    QSet<QString> nomes, ids;
    QList<EntradaZip> midias;
    int proximaMidia = 1;

    QString nome(const QString& prefixo, const char* local) const
    {
        return prefixo + QLatin1Char(':') + QLatin1String(local);
    }
    QString W(const char* local) const { return nome(w, local); }

    // Scans the template's document: where the blocks go, the namespace prefixes in scope at
    // the body, the page's text width and the highest drawing id.
    bool divideDocumento(const QString& texto);
    // A picture registered as a part of the package with its relationship; its id.
    QString registraImagem(const ImagemDocx& imagem, const QString& formato);

    void inicioBloco(QXmlStreamWriter& x, const char* local) const;
    void escreveTrechos(QXmlStreamWriter& x, const QList<TrechoDocx>& trechos) const;
    void escreveTexto(QXmlStreamWriter& x, const QString& texto) const;
    bool escreveImagem(QXmlStreamWriter& x, const ImagemDocx& imagem, int larguraTwips);
};

// Walks the document once, keeping the offset at which each token begins, and cuts the text itself
// at the offset found. The fields for the halves and prefixes are set only after the checks pass.
bool DocumentoDocx::Dados::divideDocumento(const QString& texto)
{
    QXmlStreamReader x(texto);
    QHash<QString, QString> prefixos;  // uri -> prefix, declared on the root or the body
    int nivel = 0;
    bool noCorpo = false;
    qint64 inicioToken = 0, inicioSecao = -1, fimCorpo = -1;
    bool ultimoEhSecao = false;
    int larguraPagina = 0, margens = 0;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement()) {
            ++nivel;
            // A default namespace has no prefix and is passed over: it does not apply to
            // attributes, and the blocks write attributes such as "w:val".
            if (nivel <= 2)
                for (const QXmlStreamNamespaceDeclaration& d : x.namespaceDeclarations())
                    if (!d.prefix().isEmpty())
                        prefixos.insert(d.namespaceUri().toString(), d.prefix().toString());
            if (nivel == 2 && x.namespaceUri() == NsW && x.name() == u"body")
                noCorpo = true;
            // Set again for each direct child of the body, so after the loop it tells whether the
            // last child was the section properties.
            if (noCorpo && nivel == 3) {
                ultimoEhSecao = x.namespaceUri() == NsW && x.name() == u"sectPr";
                if (ultimoEhSecao) {
                    inicioSecao = inicioToken;
                    // The sizes of an earlier section element are dropped, so the width comes from
                    // the last one.
                    larguraPagina = margens = 0;
                }
            }
            if (noCorpo && ultimoEhSecao && nivel == 4 && x.namespaceUri() == NsW) {
                const QXmlStreamAttributes at = x.attributes();
                if (x.name() == u"pgSz")
                    larguraPagina = at.value(NsW, QStringLiteral("w")).toInt();
                else if (x.name() == u"pgMar")
                    margens = at.value(NsW, QStringLiteral("left")).toInt() + at.value(NsW, QStringLiteral("right")).toInt();
            }
            // Drawings count at any depth. A missing or unreadable id reads as 0 and changes
            // nothing; with ids 3 and 7 in the template the next drawing gets 8.
            if (x.name() == u"docPr")
                proximoDesenho = std::max(proximoDesenho, x.attributes().value(QStringLiteral("id")).toLongLong() + 1);
        } else if (x.isEndElement()) {
            // Level 2 closes here, so the offset is that of the body's end tag, the place for the
            // blocks when no section properties end the body.
            if (noCorpo && nivel == 2) {
                fimCorpo = inicioToken;
                noCorpo = false;
            }
            --nivel;
        }
        // The end of this token is the beginning of the next, which is what inicioSecao and
        // fimCorpo record.
        inicioToken = x.characterOffset();
    }
    if (x.hasError() || fimCorpo < 0)
        return false;
    // The section properties must stay the last child of the body, so the blocks go in front of
    // them.
    const qint64 lugar = ultimoEhSecao ? inicioSecao : fimCorpo;
    // The cut must fall on the start of a tag; anywhere else the blocks would land inside markup,
    // so the template is refused.
    if (texto.at(lugar) != QLatin1Char('<'))
        return false;
    antes = texto.left(lugar);
    depois = texto.mid(lugar);
    // A width under an inch, as when the page size is missing and reads as 0, keeps the default. A
    // page of 11906 twips with margins of 1134 on each side gives 11906 - 2268 = 9638.
    if (larguraPagina - margens >= 1440)
        larguraTextoTwips = larguraPagina - margens;

    declaracoes.clear();
    // Gives the template's own prefix for a namespace, or else the usual one, recorded in
    // declaracoes so that inicioBloco declares it on each block.
    auto prefixo = [&](const QString& uri, const char* padrao) {
        const QString p = prefixos.value(uri);
        if (!p.isEmpty())
            return p;
        declaracoes.append({QString::fromLatin1(padrao), uri});
        return QString::fromLatin1(padrao);
    };
    w = prefixo(NsW, "w");
    r = prefixo(NsR, "r");
    wp = prefixo(NsWp, "wp");
    return true;
}

DocumentoDocx::DocumentoDocx() : d(std::make_unique<Dados>()) {}
DocumentoDocx::~DocumentoDocx() = default;

bool DocumentoDocx::aberto() const { return d->aberto; }

bool DocumentoDocx::abreModelo(const QString& caminho, QString* erro)
{
    auto invalido = [&] {
        if (erro)
            *erro = tr_("Não foi possível ler o arquivo") + ' ' + QDir::toNativeSeparators(caminho) + ": "
                + tr_("formato inválido");
        return false;
    };
    QList<EntradaZip> entradas;
    if (!leZip(caminho, entradas, erro))
        return false;
    // The template is read into a separate object that replaces d only at the end, so a failed
    // open keeps the document opened before. A successful one drops its blocks.
    auto dados = std::make_unique<Dados>();
    const EntradaZip* documento = nullptr;
    for (const EntradaZip& e : entradas) {
        dados->nomes.insert(e.nome.toLower());
        if (e.nome == Documento)
            documento = &e;
        else if (e.nome == Relacoes && !leFilhos(e.dados, dados->relacoes))
            return invalido();
        else if (e.nome == Tipos && !leFilhos(e.dados, dados->tipos))
            return invalido();
    }
    const bool temTipos = std::any_of(entradas.cbegin(), entradas.cend(), [](const EntradaZip& e) { return e.nome == Tipos; });
    // The text is decoded as UTF-8, so a document that begins with a UTF-16 mark is refused. The
    // content types are required because entradas writes them anew.
    if (!documento || !temTipos || documento->dados.startsWith("\xFF\xFE") || documento->dados.startsWith("\xFE\xFF")
        || !dados->divideDocumento(QString::fromUtf8(documento->dados)))
        return invalido();
    for (const Elemento& r : dados->relacoes)
        dados->ids.insert(r.atributos.value(QStringLiteral("Id")).toString());
    // documento points into this list, so the move comes after its last use.
    dados->modelo = std::move(entradas);
    dados->aberto = true;
    d = std::move(dados);
    return true;
}

// ---- blocks ---------------------------------------------------------------------------------

void DocumentoDocx::Dados::inicioBloco(QXmlStreamWriter& x, const char* local) const
{
    // Names are written as plain text with the prefix already in them, because the binding usually
    // lies in the template's half, which this writer does not see.
    x.writeStartElement(W(local));
    // The namespaces the template leaves unbound are declared on each block.
    for (const auto& [prefixo, uri] : declaracoes)
        x.writeAttribute(QStringLiteral("xmlns:") + prefixo, uri);
}

void DocumentoDocx::Dados::escreveTexto(QXmlStreamWriter& x, const QString& texto) const
{
    // Ordinary characters gather here and are flushed before each tab or line break, which are
    // elements of their own: "a", a tab and "b" become a text, a tab element and another text.
    QString corrido;
    auto descarrega = [&] {
        if (corrido.isEmpty())
            return;
        x.writeStartElement(W("t"));
        // Without this attribute, spaces at the ends of the text would be lost when the document
        // is opened.
        x.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
        x.writeCharacters(corrido);
        x.writeEndElement();
        corrido.clear();
    };
    for (const QChar c : textoParaXml(texto)) {
        if (c == u'\t' || c == u'\n') {
            descarrega();
            x.writeEmptyElement(W(c == u'\t' ? "tab" : "br"));
        } else {
            corrido += c;
        }
    }
    descarrega();
}

void DocumentoDocx::Dados::escreveTrechos(QXmlStreamWriter& x, const QList<TrechoDocx>& trechos) const
{
    for (const TrechoDocx& t : trechos) {
        x.writeStartElement(W("r"));
        // The run's properties must come before its content, so they are written first.
        if (t.negrito) {
            x.writeStartElement(W("rPr"));
            x.writeEmptyElement(W("b"));
            x.writeEndElement();
        }
        QString texto = t.texto;
        // The pair is replaced before the single return; the other way round each Windows line end
        // would become two breaks.
        texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        escreveTexto(x, texto);
        x.writeEndElement();
    }
}

QString DocumentoDocx::Dados::registraImagem(const ImagemDocx& imagem, const QString& formato)
{
    QString parte;
    // The counter goes on until the name is free: with "word/media/koru1.png" in the template the
    // first PNG becomes "media/koru2.png".
    do
        parte = QStringLiteral("media/koru%1.%2").arg(proximaMidia++).arg(formato);
    while (nomes.contains(QStringLiteral("word/") + parte));
    nomes.insert(QStringLiteral("word/") + parte);
    midias.append({QStringLiteral("word/") + parte, imagem.dados, false});  // already compressed

    QString id;
    // Numbering starts after the count of relationships, so with three of them the first id tried
    // is "rIdKoru4"; the loop passes over any already taken.
    int n = int(relacoes.size()) + 1;
    do
        id = QStringLiteral("rIdKoru%1").arg(n++);
    while (ids.contains(id));
    ids.insert(id);
    QXmlStreamAttributes at;
    at.append(QStringLiteral("Id"), id);
    at.append(QStringLiteral("Type"), TipoImagem);
    // The target is relative to the "word" folder of the document, so it lacks the "word/" that
    // the package entry carries.
    at.append(QStringLiteral("Target"), parte);
    relacoes.append({QStringLiteral("Relationship"), at});

    // One default entry serves every part with that extension, so a second PNG adds nothing, and
    // neither does a template that already lists "PNG".
    const bool temTipo = std::any_of(tipos.cbegin(), tipos.cend(), [&](const Elemento& e) {
        return e.nome == u"Default" && e.atributos.value(QStringLiteral("Extension")).compare(formato, Qt::CaseInsensitive) == 0;
    });
    if (!temTipo) {
        QXmlStreamAttributes t;
        t.append(QStringLiteral("Extension"), formato);
        t.append(QStringLiteral("ContentType"), QStringLiteral("image/") + formato);
        tipos.append({QStringLiteral("Default"), t});
    }
    return id;
}

bool DocumentoDocx::Dados::escreveImagem(QXmlStreamWriter& x, const ImagemDocx& imagem, int larguraTwips)
{
    // Checked before registering, so a refused picture leaves no part or relationship in the
    // package.
    if (!DocumentoDocx::imagemAceita(imagem))
        return false;
    const QString id = registraImagem(imagem, formatoImagem(imagem.dados));
    qint64 cx = imagem.pixels.width() * EmuPorPixel, cy = imagem.pixels.height() * EmuPorPixel;
    const qint64 maximo = qint64(larguraTwips) * EmuPorTwip;
    // A picture wider than the room is scaled in proportion, the height first because it needs the
    // old width. At 800 by 600 pixels cx is 7620000 and cy 5715000; a width of 9638 twips allows
    // 6120130, and cy becomes 4590097. A narrower picture keeps its size.
    if (cx > maximo) {
        cy = cy * maximo / cx;
        cx = maximo;
    }
    const qint64 desenho = proximoDesenho++;
    const QString a = QStringLiteral("a:"), pic = QStringLiteral("pic:");
    x.writeStartElement(W("r"));
    x.writeStartElement(W("drawing"));
    // An inline drawing sits in the line of text like a character, so it needs no position of its
    // own.
    x.writeStartElement(nome(wp, "inline"));
    for (const char* dist : {"distT", "distB", "distL", "distR"})
        x.writeAttribute(QString::fromLatin1(dist), QStringLiteral("0"));
    x.writeEmptyElement(nome(wp, "extent"));
    x.writeAttribute(QStringLiteral("cx"), QString::number(cx));
    x.writeAttribute(QStringLiteral("cy"), QString::number(cy));
    x.writeEmptyElement(nome(wp, "docPr"));
    x.writeAttribute(QStringLiteral("id"), QString::number(desenho));
    x.writeAttribute(QStringLiteral("name"), QStringLiteral("Imagem %1").arg(desenho));
    x.writeStartElement(a + "graphic");
    // The two drawing prefixes are declared on the elements that first use them, so they do not
    // depend on what the template binds.
    x.writeAttribute(QStringLiteral("xmlns:a"), NsA);
    x.writeStartElement(a + "graphicData");
    x.writeAttribute(QStringLiteral("uri"), NsPic);
    x.writeStartElement(pic + "pic");
    x.writeAttribute(QStringLiteral("xmlns:pic"), NsPic);
    x.writeStartElement(pic + "nvPicPr");
    x.writeEmptyElement(pic + "cNvPr");
    x.writeAttribute(QStringLiteral("id"), QString::number(desenho));
    x.writeAttribute(QStringLiteral("name"), QStringLiteral("Imagem %1").arg(desenho));
    x.writeEmptyElement(pic + "cNvPicPr");
    x.writeEndElement();
    x.writeStartElement(pic + "blipFill");
    x.writeEmptyElement(a + "blip");
    // This id leads to the relationship and through it to the media part; it must be the one
    // registraImagem returned.
    x.writeAttribute(nome(r, "embed"), id);
    x.writeStartElement(a + "stretch");
    x.writeEmptyElement(a + "fillRect");
    x.writeEndElement();
    x.writeEndElement();
    x.writeStartElement(pic + "spPr");
    x.writeStartElement(a + "xfrm");
    x.writeEmptyElement(a + "off");
    x.writeAttribute(QStringLiteral("x"), QStringLiteral("0"));
    x.writeAttribute(QStringLiteral("y"), QStringLiteral("0"));
    x.writeEmptyElement(a + "ext");
    // The shape repeats the size given in the extent above, so both must come from the same scaled
    // values.
    x.writeAttribute(QStringLiteral("cx"), QString::number(cx));
    x.writeAttribute(QStringLiteral("cy"), QString::number(cy));
    x.writeEndElement();
    x.writeStartElement(a + "prstGeom");
    x.writeAttribute(QStringLiteral("prst"), QStringLiteral("rect"));
    x.writeEmptyElement(a + "avLst");
    x.writeEndElement();
    x.writeEndElement();  // spPr
    x.writeEndElement();  // pic
    x.writeEndElement();  // graphicData
    x.writeEndElement();  // graphic
    x.writeEndElement();  // inline
    x.writeEndElement();  // drawing
    x.writeEndElement();  // r
    return true;
}

void DocumentoDocx::adicionaParagrafo(const QList<TrechoDocx>& trechos)
{
    // Each block is written whole by its own writer at the end of corpo, so blocks appear in the
    // order of the calls.
    QXmlStreamWriter x(&d->corpo);
    d->inicioBloco(x, "p");
    d->escreveTrechos(x, trechos);
    x.writeEndElement();
}

bool DocumentoDocx::imagemAceita(const ImagemDocx& imagem)
{
    // The format is judged by the content. The size in pixels must be positive too, since
    // escreveImagem scales by it.
    return !formatoImagem(imagem.dados).isEmpty() && !imagem.pixels.isEmpty();
}

bool DocumentoDocx::adicionaImagem(const ImagemDocx& imagem)
{
    // Tested before the block is begun, so a refused picture leaves no empty paragraph; the result
    // of escreveImagem below needs no second look.
    if (!imagemAceita(imagem))
        return false;
    QXmlStreamWriter x(&d->corpo);
    d->inicioBloco(x, "p");
    d->escreveImagem(x, imagem, d->larguraTextoTwips);
    x.writeEndElement();
    return true;
}

bool DocumentoDocx::adicionaTabela(const QList<QList<CelulaDocx>>& linhas)
{
    // The widest row sets the number of columns. Starting at 1 keeps the division below valid when
    // there are no rows or only empty ones.
    qsizetype colunas = 1;
    for (const auto& l : linhas)
        colunas = std::max(colunas, l.size());
    // Equal columns, rounded down: 9638 twips in three columns give 3212 each.
    const int largura = d->larguraTextoTwips / int(colunas);
    bool imagensAceitas = true;

    QXmlStreamWriter x(&d->corpo);
    d->inicioBloco(x, "tbl");
    x.writeStartElement(d->W("tblPr"));
    x.writeEmptyElement(d->W("tblW"));
    x.writeAttribute(d->W("w"), QString::number(d->larguraTextoTwips));
    x.writeAttribute(d->W("type"), QStringLiteral("dxa"));
    x.writeStartElement(d->W("tblBorders"));
    for (const char* lado : {"top", "left", "bottom", "right", "insideH", "insideV"}) {
        x.writeEmptyElement(d->W(lado));
        x.writeAttribute(d->W("val"), QStringLiteral("single"));
        // Border widths count in eighths of a point, so 4 is half a point.
        x.writeAttribute(d->W("sz"), QStringLiteral("4"));
        x.writeAttribute(d->W("space"), QStringLiteral("0"));
        x.writeAttribute(d->W("color"), QStringLiteral("000000"));
    }
    x.writeEndElement();
    // A fixed layout keeps the widths given here instead of fitting the columns to their content.
    x.writeEmptyElement(d->W("tblLayout"));
    x.writeAttribute(d->W("type"), QStringLiteral("fixed"));
    x.writeEndElement();
    x.writeStartElement(d->W("tblGrid"));
    for (qsizetype c = 0; c < colunas; ++c) {
        x.writeEmptyElement(d->W("gridCol"));
        x.writeAttribute(d->W("w"), QString::number(largura));
    }
    x.writeEndElement();
    for (const auto& linha : linhas) {
        x.writeStartElement(d->W("tr"));
        // Each row is written to the full number of columns, so a row with one cell in a table of
        // three gets two empty ones.
        for (qsizetype c = 0; c < colunas; ++c) {
            x.writeStartElement(d->W("tc"));
            x.writeStartElement(d->W("tcPr"));
            x.writeEmptyElement(d->W("tcW"));
            x.writeAttribute(d->W("w"), QString::number(largura));
            x.writeAttribute(d->W("type"), QStringLiteral("dxa"));
            x.writeEndElement();
            x.writeStartElement(d->W("p"));  // a cell holds at least one paragraph
            if (c < linha.size()) {
                const CelulaDocx& cel = linha[c];
                // The picture may fill the column less its two margins: 3212 - 216 = 2996 twips. A
                // refused one only turns the result false; the cell keeps its text and the table
                // is still added.
                if (cel.imagem)
                    imagensAceitas &= d->escreveImagem(x, *cel.imagem, largura - 2 * MargemCelulaTwips);
                d->escreveTrechos(x, cel.trechos);
            }
            x.writeEndElement();
            x.writeEndElement();
        }
        x.writeEndElement();
    }
    x.writeEndElement();
    return imagensAceitas;
}

void DocumentoDocx::adicionaQuebraPagina()
{
    // The break is a run in a paragraph of its own, because the body holds blocks and not loose
    // runs.
    QXmlStreamWriter x(&d->corpo);
    d->inicioBloco(x, "p");
    x.writeStartElement(d->W("r"));
    x.writeEmptyElement(d->W("br"));
    x.writeAttribute(d->W("type"), QStringLiteral("page"));
    x.writeEndElement();
    x.writeEndElement();
}

// ---- the package ----------------------------------------------------------------------------

QList<EntradaZip> DocumentoDocx::entradas() const
{
    if (!d->aberto)
        return {};
    QList<EntradaZip> saida;
    saida.reserve(d->modelo.size() + d->midias.size() + 2);
    // The content types first, as office suites write them.
    saida.append({Tipos, escreveFilhos(NsTipos, "Types", d->tipos)});
    bool temRelacoes = false;
    for (const EntradaZip& e : d->modelo) {
        // Already written as the first entry; a package must not hold it twice.
        if (e.nome == Tipos)
            continue;
        if (e.nome == Documento) {
            // The new blocks go between the two halves of the template's text, and the part keeps
            // its place in the order.
            saida.append({Documento, (d->antes + d->corpo + d->depois).toUtf8()});
        } else if (e.nome == Relacoes) {
            saida.append({Relacoes, escreveFilhos(NsRels, "Relationships", d->relacoes)});
            temRelacoes = true;
        } else {
            saida.append(e);
        }
    }
    // A template without a relationships part gets one as soon as a picture needs it.
    if (!temRelacoes && !d->relacoes.isEmpty())
        saida.append({Relacoes, escreveFilhos(NsRels, "Relationships", d->relacoes)});
    saida.append(d->midias);
    return saida;
}

bool DocumentoDocx::salva(const QString& caminho, QString* erro) const
{
    if (!d->aberto) {
        if (erro)
            *erro = tr_("Não foi possível salvar o arquivo") + ' ' + QDir::toNativeSeparators(caminho);
        return false;
    }
    // The package is built from the state without changing it, so blocks can still be added after
    // a save and the document saved again.
    return salvaZip(caminho, entradas(), true, erro);
}

} // namespace koru
