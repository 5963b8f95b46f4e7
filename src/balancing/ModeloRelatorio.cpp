/*
 * Keeps report models as JSON, draws them with their variables filled in and exports them as PDF.
 * Reading goes through Leitor, which checks types and ranges, into a temporary model that replaces
 * the current one only when the whole document is valid. Drawing takes the items in list order, so
 * later ones cover earlier ones, and scales their 96 dpi pixels to the device; the PDF export uses
 * the same routine. The field name checks at the top keep out names that could not be matched as
 * "[name]" in a text. m_ilegivel links loading and saving: what carrega marks there, salva
 * consults before writing.
 */
#include "balancing/ModeloRelatorio.h"

#include "platform/IniFile.h"
#include "platform/JsonDoc.h"
#include "platform/Translate.h"

#include <QBuffer>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <cmath>

namespace koru {

// ---- Field names -----------------------------------------------------------------------------

FalhaNomeCampo VerificaNomeCampo(const QString& nome)
{
    if (nome.isEmpty())
        return FalhaNomeCampo::Vazio;
    // Only a leading ";" is refused; "a;b" passes this test.
    if (nome.startsWith(QLatin1Char(';')))
        return FalhaNomeCampo::PontoEVirgula;
    // The brackets also delimit placeholders in PreencheTexto, so a name holding one could not be
    // found there.
    for (QChar c : nome)
        if (c == QLatin1Char('=') || c == QLatin1Char('[') || c == QLatin1Char(']') || c == QLatin1Char('\n')
            || c == QLatin1Char('\r'))
            return FalhaNomeCampo::Proibido;
    // A round trip through Windows-1252 shows whether the name can be stored unchanged: "é" comes
    // back the same, "Ω" has no code there and does not.
    if (deWindows1252(paraWindows1252(nome)) != nome)
        return FalhaNomeCampo::ForaWindows1252;
    return FalhaNomeCampo::Nenhuma;
}

TNomesCampos FiltraNomesCampos(const QStringList& nomes, bool semVazios)
{
    TNomesCampos r;
    for (const QString& dado : nomes) {
        const QString nome = dado.trimmed();
        FalhaNomeCampo falha = VerificaNomeCampo(nome);
        // With semVazios blank entries vanish without a message; without it they are listed among
        // the refused.
        if (falha == FalhaNomeCampo::Vazio && semVazios)
            continue;
        // Compared with the names accepted so far, so the first spelling wins: of "Massa" and "
        // massa " the second is trimmed and then refused as repeated.
        if (falha == FalhaNomeCampo::Nenhuma && r.Aceitos.contains(nome, Qt::CaseInsensitive))
            falha = FalhaNomeCampo::Repetido;
        // Accepted names are stored trimmed, refused ones as they were given, so the message shows
        // what was typed.
        if (falha == FalhaNomeCampo::Nenhuma)
            r.Aceitos << nome;
        else
            r.Recusados.append({dado, falha});
    }
    return r;
}

QString MensagemNomesCampos(const TNomesCampos& nomes)
{
    if (nomes.Recusados.isEmpty())
        return {};
    QStringList linhas;
    for (const auto& [nome, falha] : nomes.Recusados) {
        QString regra;
        switch (falha) {
        case FalhaNomeCampo::Vazio: regra = tr_("está vazio"); break;
        case FalhaNomeCampo::PontoEVirgula: regra = tr_("começa com \";\""); break;
        case FalhaNomeCampo::Proibido: regra = tr_("contém \"=\", \"[\", \"]\" ou quebra de linha"); break;
        case FalhaNomeCampo::ForaWindows1252: regra = tr_("contém caracteres que o arquivo não guarda"); break;
        case FalhaNomeCampo::Repetido: regra = tr_("repete outro nome (maiúsculas e minúsculas não contam)"); break;
        case FalhaNomeCampo::Nenhuma: break;
        }
        // Line breaks are a possible reason for refusal; as spaces they keep each name on one line
        // of the message.
        QString visivel = nome;
        visivel.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        // Both values go in one arg call, so a name that itself contains "%2" is not substituted
        // again.
        linhas << QStringLiteral("\"%1\": %2").arg(visivel, regra);
    }
    return tr_("Estes nomes de campo não podem ser usados:") + QLatin1Char('\n') + linhas.join(QLatin1Char('\n'));
}

// ---- Document --------------------------------------------------------------------------------

namespace {

const char* const kFormato = "RelBal";
// Written to each document and also the highest version deBytes accepts.
constexpr int kVersao = 1;

// These spellings are the file format. They must match the list given to escolha in leItem, or a
// saved model can't be read back.
const char* nomeTipo(TipoItemModelo t)
{
    switch (t) {
    case TipoItemModelo::Texto: return "Texto";
    case TipoItemModelo::Figura: return "Figura";
    case TipoItemModelo::Linha: return "Linha";
    case TipoItemModelo::Retangulo: return "Retangulo";
    }
    return "Texto";
}

const char* nomeAlinhamento(AlinhamentoTexto a)
{
    switch (a) {
    case AlinhamentoTexto::Esquerda: return "Esquerda";
    case AlinhamentoTexto::Centro: return "Centro";
    case AlinhamentoTexto::Direita: return "Direita";
    case AlinhamentoTexto::Justificado: return "Justificado";
    }
    return "Esquerda";
}

// An opaque colour is written as "#rrggbb", any other with alpha in front: red with alpha 128
// becomes "#80ff0000". corDe reads both forms.
Json cor(const QColor& c)
{
    return jsonTexto(c.alpha() == 255 ? c.name(QColor::HexRgb) : c.name(QColor::HexArgb));
}

Json itemParaJson(const TItemModelo& it)
{
    Json j = Json::object();
    j["Tipo"] = nomeTipo(it.Tipo);
    j["Nome"] = jsonTexto(it.Nome);
    j["Esquerda"] = it.Geometria.x();
    j["Topo"] = it.Geometria.y();
    j["Largura"] = it.Geometria.width();
    j["Altura"] = it.Geometria.height();
    // Only the members that the type draws with are written; on reading the others keep their
    // defaults.
    switch (it.Tipo) {
    case TipoItemModelo::Texto:
        j["Texto"] = jsonTexto(it.Texto);
        j["Fonte"] = jsonTexto(it.Fonte);
        j["Tamanho"] = it.Tamanho;
        j["Negrito"] = it.Negrito;
        j["Italico"] = it.Italico;
        j["Alinhamento"] = nomeAlinhamento(it.Alinhamento);
        j["Cor"] = cor(it.Cor);
        j["Moldura"] = it.Moldura;
        j["CorLinha"] = cor(it.CorLinha);
        j["Espessura"] = it.Espessura;
        break;
    case TipoItemModelo::Retangulo:
        // An invalid colour means no fill and is expressed by leaving the key out. The case then
        // continues into the line's, which adds the outline.
        if (it.Preenchimento.isValid())
            j["Preenchimento"] = cor(it.Preenchimento);
        [[fallthrough]];
    case TipoItemModelo::Linha:
        j["CorLinha"] = cor(it.CorLinha);
        j["Espessura"] = it.Espessura;
        break;
    case TipoItemModelo::Figura:
        j["Imagem"] = std::string(it.Imagem.toBase64().constData());
        break;
    }
    return j;
}

// Reading: every member is optional (its default stays) but one that is there must be usable.
class Leitor {
public:
    // The cause of the first failure; stays empty while every value read was usable.
    QString erro;

    bool real(const Json& obj, const char* chave, double* out, double minimo, double maximo)
    {
        const Json* v = membro(obj, chave);
        if (!v)
            return true;
        // Goes through a local so that a refused value never reaches out. Both limits are allowed
        // values.
        double d = 0;
        if (!JsonDoc::asReal(*v, &d) || !std::isfinite(d) || d < minimo || d > maximo)
            return falha(tr_("valor inválido em \"%1\"").arg(QLatin1String(chave)));
        *out = d;
        return true;
    }
    bool texto(const Json& obj, const char* chave, QString* out)
    {
        const Json* v = membro(obj, chave);
        if (!v)
            return true;
        if (!v->is_string())
            return falha(tr_("valor inválido em \"%1\"").arg(QLatin1String(chave)));
        *out = textoJson(v->get<std::string>());
        return true;
    }
    bool booleano(const Json& obj, const char* chave, bool* out)
    {
        const Json* v = membro(obj, chave);
        if (!v)
            return true;
        if (!JsonDoc::asBoolean(*v, out))
            return falha(tr_("valor inválido em \"%1\"").arg(QLatin1String(chave)));
        return true;
    }
    bool corDe(const Json& obj, const char* chave, QColor* out)
    {
        QString s;
        // Needed before texto: a missing key would leave s empty, and the "#" test below would
        // refuse it instead of keeping the default.
        if (!membro(obj, chave))
            return true;
        if (!texto(obj, chave, &s))
            return false;
        const QColor c = QColor::fromString(s);
        // QColor also understands names such as "red"; the "#" demand limits the file to the
        // numeric forms that cor writes.
        if (!s.startsWith(QLatin1Char('#')) || !c.isValid())
            return falha(tr_("valor inválido em \"%1\"").arg(QLatin1String(chave)));
        *out = c;
        return true;
    }
    // One of the names; its index in out.
    template <class E>
    bool escolha(const Json& obj, const char* chave, std::initializer_list<const char*> nomes, E* out)
    {
        QString s;
        if (!membro(obj, chave))
            return true;
        if (!texto(obj, chave, &s))
            return false;
        // The position in nomes is cast to the enum, so the list must follow the order of the
        // enumerators from 0. "Direita" in the alignment list gives 2. The comparison is
        // case-sensitive.
        int i = 0;
        for (const char* n : nomes) {
            if (s == QLatin1String(n)) {
                *out = E(i);
                return true;
            }
            ++i;
        }
        return falha(tr_("valor inválido em \"%1\"").arg(QLatin1String(chave)));
    }
    bool falha(const QString& porque)
    {
        // The first cause is kept. The result is always false, which lets a reader fail and report
        // in one return.
        if (erro.isEmpty())
            erro = porque;
        return false;
    }
};

// Limits against absurd sizes: millimetres for the page and its margins, pixels for the items.
constexpr double kMaxMm = 5000, kMaxPx = 100000;

bool leItem(Leitor& l, const Json& j, TItemModelo* it)
{
    if (!j.is_object())
        return l.falha(tr_("item inválido"));
    // The type is read first because the allowed sizes below depend on it.
    if (!l.escolha(j, "Tipo", {"Texto", "Figura", "Linha", "Retangulo"}, &it->Tipo) || !l.texto(j, "Nome", &it->Nome))
        return false;
    double x = 0, y = 0, w = 0, h = 0;
    // A line runs from its origin to origin plus size, so negative sizes are directions: x 100
    // with width -40 ends at 60. The other types need zero or more.
    const double minimoTamanho = it->Tipo == TipoItemModelo::Linha ? -kMaxPx : 0;
    if (!l.real(j, "Esquerda", &x, -kMaxPx, kMaxPx) || !l.real(j, "Topo", &y, -kMaxPx, kMaxPx)
        || !l.real(j, "Largura", &w, minimoTamanho, kMaxPx) || !l.real(j, "Altura", &h, minimoTamanho, kMaxPx))
        return false;
    it->Geometria = QRectF(x, y, w, h);
    // These are checked whatever the type is, so a bad "Fonte" refuses even a line item.
    if (!l.texto(j, "Texto", &it->Texto) || !l.texto(j, "Fonte", &it->Fonte) || !l.real(j, "Tamanho", &it->Tamanho, 1, 1000)
        || !l.booleano(j, "Negrito", &it->Negrito) || !l.booleano(j, "Italico", &it->Italico)
        || !l.escolha(j, "Alinhamento", {"Esquerda", "Centro", "Direita", "Justificado"}, &it->Alinhamento)
        || !l.booleano(j, "Moldura", &it->Moldura) || !l.corDe(j, "Cor", &it->Cor) || !l.corDe(j, "CorLinha", &it->CorLinha)
        || !l.real(j, "Espessura", &it->Espessura, 0, 1000) || !l.corDe(j, "Preenchimento", &it->Preenchimento))
        return false;
    if (it->Tipo == TipoItemModelo::Figura) {
        QString base64;
        if (!l.texto(j, "Imagem", &base64))
            return false;
        // Stops at the first invalid character; the default decoding would skip it and give
        // damaged bytes.
        const auto dec = QByteArray::fromBase64Encoding(base64.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (!dec)
            return l.falha(tr_("figura inválida"));
        QBuffer buf;
        buf.setData(dec.decoded);
        buf.open(QIODevice::ReadOnly);
        const QByteArray fmt = QImageReader::imageFormat(&buf);
        // The format is recognised from the content, not from a name. Empty bytes are accepted, so
        // a figure without an image can be loaded; it draws nothing.
        if (!dec.decoded.isEmpty() && fmt != "png" && fmt != "jpeg")
            return l.falha(tr_("figura inválida"));
        it->Imagem = dec.decoded;
    }
    return true;
}

} // namespace

// Exact, case-sensitive match; the names keep the order of Variaveis and repeated ones stay.
QStringList TModeloRelatorio::NomesDaCategoria(const QString& categoria) const
{
    QStringList nomes;
    for (const TVariavelModelo& v : Variaveis)
        if (v.Categoria == categoria)
            nomes << v.Nome;
    return nomes;
}

QByteArray TModeloRelatorio::paraBytes() const
{
    Json raiz = Json::object();
    raiz["Formato"] = kFormato;
    raiz["Versao"] = kVersao;
    Json pag = Json::object();
    pag["Largura"] = Pagina.Largura;
    pag["Altura"] = Pagina.Altura;
    pag["Orientacao"] = Pagina.Orientacao == OrientacaoPagina::Paisagem ? "Paisagem" : "Retrato";
    Json margens = Json::object();
    margens["Esquerda"] = Pagina.MargemEsquerda;
    margens["Topo"] = Pagina.MargemTopo;
    margens["Direita"] = Pagina.MargemDireita;
    margens["Base"] = Pagina.MargemBase;
    pag["Margens"] = std::move(margens);
    raiz["Pagina"] = std::move(pag);
    Json vars = Json::array();
    for (const TVariavelModelo& v : Variaveis) {
        Json j = Json::object();
        j["Nome"] = jsonTexto(v.Nome);
        j["Categoria"] = jsonTexto(v.Categoria);
        // An empty value is left out, and deBytes then keeps the default of the variable.
        if (!v.Valor.isEmpty())
            j["Valor"] = jsonTexto(v.Valor);
        vars.push_back(std::move(j));
    }
    raiz["Variaveis"] = std::move(vars);
    Json itens = Json::array();
    for (const TItemModelo& it : Itens)
        itens.push_back(itemParaJson(it));
    raiz["Itens"] = std::move(itens);
    return escreveJson(raiz, true);
}

// Returns false with the cause in erro, which may be null, and leaves this model untouched on any
// failure. Members the document lacks get the defaults of a new model, not the values this one had
// before.
bool TModeloRelatorio::deBytes(const QByteArray& bytes, QString* erro)
{
    Json raiz;
    QString porque;
    Leitor l;
    TModeloRelatorio m;
    const auto falhou = [&](const QString& s) {
        if (erro)
            *erro = s;
        return false;
    };
    if (!leJson(bytes, &raiz, &porque))
        return falhou(porque);
    // The object test must come first, since value() can only be used on an object. A missing
    // "Formato" becomes a null value and is refused like a wrong one.
    if (!raiz.is_object() || JsonDoc::asString(raiz.value("Formato", Json())) != QLatin1String(kFormato))
        return falhou(tr_("não é um modelo de relatório"));
    qint64 versao = 0;
    if (!JsonDoc::asInteger(raiz.value("Versao", Json()), &versao) || versao < 1 || versao > kVersao)
        return falhou(tr_("versão de modelo desconhecida"));
    if (const Json* pag = membro(raiz, "Pagina")) {
        TPaginaModelo& p = m.Pagina;
        if (!l.real(*pag, "Largura", &p.Largura, 10, kMaxMm) || !l.real(*pag, "Altura", &p.Altura, 10, kMaxMm)
            || !l.escolha(*pag, "Orientacao", {"Retrato", "Paisagem"}, &p.Orientacao))
            return falhou(l.erro);
        if (const Json* mg = membro(*pag, "Margens"))
            if (!l.real(*mg, "Esquerda", &p.MargemEsquerda, 0, kMaxMm) || !l.real(*mg, "Topo", &p.MargemTopo, 0, kMaxMm)
                || !l.real(*mg, "Direita", &p.MargemDireita, 0, kMaxMm) || !l.real(*mg, "Base", &p.MargemBase, 0, kMaxMm))
                return falhou(l.erro);
        // Compared with the shorter side for both directions, so the margins fit in portrait and
        // in landscape. On a 210 x 297 page, 100 + 110 is refused, because nothing would be left
        // of 210. Runs even without "Margens", then on the default margins.
        if (p.MargemEsquerda + p.MargemDireita >= std::min(p.Largura, p.Altura)
            || p.MargemTopo + p.MargemBase >= std::min(p.Largura, p.Altura))
            return falhou(tr_("as margens não cabem na página"));
    }
    if (const Json* vars = membro(raiz, "Variaveis")) {
        if (!vars->is_array())
            return falhou(tr_("valor inválido em \"%1\"").arg(QStringLiteral("Variaveis")));
        for (const Json& j : *vars) {
            TVariavelModelo v;
            // An entry that is no object fails before Leitor has set a cause, hence the general
            // message for an empty erro.
            if (!j.is_object() || !l.texto(j, "Nome", &v.Nome) || !l.texto(j, "Categoria", &v.Categoria)
                || !l.texto(j, "Valor", &v.Valor))
                return falhou(l.erro.isEmpty() ? tr_("valor inválido em \"%1\"").arg(QStringLiteral("Variaveis")) : l.erro);
            m.Variaveis.append(v);
        }
    }
    if (const Json* itens = membro(raiz, "Itens")) {
        if (!itens->is_array())
            return falhou(tr_("valor inválido em \"%1\"").arg(QStringLiteral("Itens")));
        for (const Json& j : *itens) {
            TItemModelo it;
            if (!leItem(l, j, &it))
                return falhou(l.erro);
            m.Itens.append(it);
        }
    }
    // The only place where the model changes, reached after everything was read.
    Pagina = m.Pagina;
    Variaveis = m.Variaveis;
    Itens = m.Itens;
    return true;
}

bool TModeloRelatorio::carrega(const QString& arquivo, QString* erro)
{
    QByteArray bytes;
    // A missing file is reported but not marked in m_ilegivel, unlike one that exists and can't be
    // read or understood.
    if (!QFileInfo::exists(arquivo))
        return leArquivoInteiro(arquivo, bytes, erro);  // the message of a missing file
    if (!leArquivoInteiro(arquivo, bytes, erro)) {
        m_ilegivel.marca(arquivo);
        return false;
    }
    QString porque;
    // The file was read but is no valid model. It is marked too, so that salva has to ask
    // m_ilegivel before replacing content that was never loaded.
    if (!deBytes(bytes, &porque)) {
        m_ilegivel.marca(arquivo);
        if (erro)
            *erro = tr_("Não foi possível ler o arquivo") + QStringLiteral(" ") + arquivo + QStringLiteral(": ") + porque;
        return false;
    }
    // Only a complete load lifts the mark.
    m_ilegivel.libera();
    return true;
}

bool TModeloRelatorio::salva(const QString& arquivo, QString* erro) const
{
    // A refusal ends the save before anything is written; permiteSalvar receives erro for the
    // reason.
    if (!m_ilegivel.permiteSalvar(arquivo, erro))
        return false;
    return salvaAtomico(arquivo, paraBytes(), erro);
}

bool ImagemParaModelo(const QString& arquivo, QByteArray* bytes, QSize* tamanho, QString* erro)
{
    QByteArray dados;
    if (!leArquivoInteiro(arquivo, dados, erro))
        return false;
    QBuffer buf(&dados);
    buf.open(QIODevice::ReadOnly);
    QImageReader leitor(&buf);
    const QByteArray formato = leitor.format();
    QImage img = leitor.read();
    // The whole image is decoded, not just its header, so a damaged file is refused here and bytes
    // stays as it was.
    if (img.isNull()) {
        if (erro)
            *erro = tr_("O arquivo não é uma figura:") + QStringLiteral(" ") + arquivo;
        return false;
    }
    // PNG and JPEG keep their original bytes and are not compressed again. Anything else Qt can
    // read, such as a BMP, is turned into PNG, because leItem accepts only these two formats when
    // the model is loaded.
    if (formato == "png" || formato == "jpeg") {
        *bytes = dados;
    } else {
        QByteArray png;
        QBuffer saida(&png);
        saida.open(QIODevice::WriteOnly);
        img.save(&saida, "PNG");
        *bytes = png;
    }
    if (tamanho)
        *tamanho = img.size();
    return true;
}

// ---- Renderer --------------------------------------------------------------------------------

QPageLayout LayoutDaPagina(const TPaginaModelo& p)
{
    // Largura and Altura describe the upright page; QPageLayout swaps them for landscape, so 210 x
    // 297 with Paisagem is 297 wide. The fuzzy match takes a size very close to a standard one as
    // that standard size.
    const QPageSize tamanho(QSizeF(p.Largura, p.Altura), QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
    return QPageLayout(tamanho,
                       p.Orientacao == OrientacaoPagina::Paisagem ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(p.MargemEsquerda, p.MargemTopo, p.MargemDireita, p.MargemBase), QPageLayout::Millimeter);
}

// Replaces each "[name]" by the value of that variable, ignoring case. Unknown names stay in the
// text with their brackets and are added to desconhecidos, if given. Values are appended to the
// output and not scanned again, so a value containing "[X]" appears literally.
QString PreencheTexto(const QString& texto, const QVector<TVariavelModelo>& variaveis, QStringList* desconhecidos)
{
    QHash<QString, QString> valores;
    for (const TVariavelModelo& v : variaveis) {
        const QString chave = v.Nome.toCaseFolded();
        // With repeated names the first variable in the list counts.
        if (!valores.contains(chave))
            valores.insert(chave, v.Valor);
    }
    QString saida;
    saida.reserve(texto.size());
    qsizetype i = 0;
    while (i < texto.size()) {
        const qsizetype abre = texto.indexOf(QLatin1Char('['), i);
        if (abre < 0)
            break;
        // Looks for the closing bracket but stops at another opening one, as names can't contain
        // either.
        qsizetype fecha = abre + 1;
        while (fecha < texto.size() && texto[fecha] != QLatin1Char(']') && texto[fecha] != QLatin1Char('['))
            ++fecha;
        // Three cases are no placeholder: no closing bracket, a new "[" first, or the empty "[]".
        // In "a[b[Nome]" the part "a[b" is copied and the search resumes at the second "[", so
        // Nome is still replaced. fecha is always beyond i, so the loop advances.
        if (fecha >= texto.size() || texto[fecha] == QLatin1Char('[') || fecha == abre + 1) {
            // No placeholder starts here: the text up to the next "[" (or past "[]") stays.
            if (fecha < texto.size() && texto[fecha] == QLatin1Char(']'))
                ++fecha;
            saida += QStringView(texto).mid(i, fecha - i);
            i = fecha;
            continue;
        }
        saida += QStringView(texto).mid(i, abre - i);
        const QString nome = texto.mid(abre + 1, fecha - abre - 1);
        const auto v = valores.constFind(nome.toCaseFolded());
        if (v != valores.cend()) {
            saida += *v;
        } else {
            saida += QStringView(texto).mid(abre, fecha - abre + 1);
            // Listed once per spelling: "[X]" and "[x]" are two entries, though they look up the
            // same key.
            if (desconhecidos && !desconhecidos->contains(nome))
                *desconhecidos << nome;
        }
        i = fecha + 1;
    }
    // The rest after the last placeholder, or the whole text when it has none.
    saida += QStringView(texto).mid(i);
    return saida;
}

namespace {

constexpr double kFolgaTexto = 2;

int flagsAlinhamento(AlinhamentoTexto a)
{
    switch (a) {
    case AlinhamentoTexto::Esquerda: return Qt::AlignLeft;
    case AlinhamentoTexto::Centro: return Qt::AlignHCenter;
    case AlinhamentoTexto::Direita: return Qt::AlignRight;
    case AlinhamentoTexto::Justificado: return Qt::AlignJustify;
    }
    return Qt::AlignLeft;
}

// Pen for lines and frames, its width scaled from 96 dpi pixels. Zero needs its own case: a QPen
// of width 0 is a cosmetic line one pixel wide, not an invisible one. Flat caps end a line exactly
// at its end points.
QPen caneta(const TItemModelo& it, double escala)
{
    if (it.Espessura <= 0)
        return QPen(Qt::NoPen);
    QPen p(it.CorLinha);
    p.setWidthF(it.Espessura * escala);
    p.setCapStyle(Qt::FlatCap);
    p.setJoinStyle(Qt::MiterJoin);
    return p;
}

} // namespace

QStringList DesenhaRelatorio(QPainter& painter, const TModeloRelatorio& modelo, const QVector<TVariavelModelo>& variaveis)
{
    QStringList desconhecidos;
    QPaintDevice* dev = painter.device();
    // Item geometry counts in pixels of 1/96 inch. At the 1200 dpi of ExportaPdf the factor is
    // 12.5, so x = 96 lands at 1200, one inch. Without a device nothing is scaled.
    const double sx = dev ? dev->logicalDpiX() / 96.0 : 1.0;
    const double sy = dev ? dev->logicalDpiY() / 96.0 : 1.0;
    const auto emDispositivo = [&](const QRectF& r) {
        return QRectF(r.x() * sx, r.y() * sy, r.width() * sx, r.height() * sy);
    };
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const TItemModelo& it : modelo.Itens) {
        const QRectF r = emDispositivo(it.Geometria);
        // Reset for each item, or the fill of a rectangle would carry over into the frame of a
        // following text.
        painter.setBrush(Qt::NoBrush);
        switch (it.Tipo) {
        case TipoItemModelo::Texto: {
            QFont fonte(it.Fonte);
            // Not multiplied by the factor: the size is in points, which Qt converts with the
            // device's resolution itself.
            fonte.setPointSizeF(it.Tamanho);
            fonte.setBold(it.Negrito);
            fonte.setItalic(it.Italico);
            painter.setFont(fonte);
            painter.setPen(it.Cor);
            // The same list goes through all items, so a name unknown in several texts is reported
            // once.
            const QString texto = PreencheTexto(it.Texto, variaveis, &desconhecidos);
            // The text keeps a gap of 2 px from the box's edges (and its frame).
            const QRectF dentro = r.adjusted(kFolgaTexto * sx, kFolgaTexto * sy, -kFolgaTexto * sx, -kFolgaTexto * sy);
            painter.drawText(dentro, flagsAlinhamento(it.Alinhamento) | Qt::AlignTop | Qt::TextWordWrap, texto);
            if (it.Moldura) {
                // Replaces the text's pen, so this must follow drawText.
                painter.setPen(caneta(it, sx));
                painter.drawRect(r);
            }
            break;
        }
        case TipoItemModelo::Figura: {
            const QImage img = QImage::fromData(it.Imagem);
            // An empty or undecodable image is skipped and the other items are still drawn.
            if (!img.isNull())
                painter.drawImage(r, img);
            break;
        }
        case TipoItemModelo::Linha:
            painter.setPen(caneta(it, sx));
            painter.drawLine(r.topLeft(), r.bottomRight());
            break;
        case TipoItemModelo::Retangulo:
            painter.setPen(caneta(it, sx));
            // Without a valid fill the brush stays empty and only the outline is drawn.
            if (it.Preenchimento.isValid())
                painter.setBrush(it.Preenchimento);
            painter.drawRect(r);
            break;
        }
    }
    // Gives the caller back the pen, brush, font and hints it had.
    painter.restore();
    return desconhecidos;
}

bool ExportaPdf(const TModeloRelatorio& modelo, const QVector<TVariavelModelo>& variaveis, const QString& arquivo,
                QString* erro, QStringList* desconhecidos)
{
    // QSaveFile writes to a temporary file and replaces the target only at commit, so each early
    // return below leaves an existing PDF as it was.
    QSaveFile f(arquivo);
    const auto falhou = [&](const QString& porque) {
        if (erro)
            *erro = tr_("Não foi possível gravar o arquivo") + QStringLiteral(" ") + arquivo + QStringLiteral(": ") + porque;
        return false;
    };
    if (!f.open(QIODevice::WriteOnly))
        return falhou(f.errorString());
    {
        // The inner block makes the painter and the writer end before commit, as the writer still
        // uses f while it is alive.
        QPdfWriter pdf(&f);
        pdf.setResolution(1200);
        // Must be set before the painter begins, so that the first page has this size. The
        // painter's origin is the corner inside the margins, from which the item positions count.
        pdf.setPageLayout(LayoutDaPagina(modelo.Pagina));
        pdf.setCreator(QStringLiteral("KORU"));
        pdf.setTitle(QFileInfo(arquivo).completeBaseName());
        QPainter p;
        if (!p.begin(&pdf))
            return falhou(tr_("o PDF não pôde ser iniciado"));
        const QStringList d = DesenhaRelatorio(p, modelo, variaveis);
        // Filled before the commit, so the names are delivered even when the file can't be
        // replaced afterwards.
        if (desconhecidos)
            *desconhecidos = d;
        p.end();
    }
    if (!f.commit())
        return falhou(f.errorString());
    return true;
}

// Warning text for the names from DesenhaRelatorio or ExportaPdf, with their brackets put back:
// "A" and "B" appear as "[A], [B]". Empty when there is nothing to warn about.
QString AvisoVariaveisDesconhecidas(const QStringList& desconhecidos)
{
    if (desconhecidos.isEmpty())
        return {};
    QStringList nomes;
    for (const QString& n : desconhecidos)
        nomes << QLatin1Char('[') + n + QLatin1Char(']');
    return tr_("O modelo usa variáveis que o relatório não tem; elas ficam como estão:") + QLatin1Char(' ')
        + nomes.join(QStringLiteral(", "));
}

} // namespace koru
