/*
 * Loads a trend document into one flat array of elements, with a small record per row telling
 * where its elements begin, how many there are and the row's date. carrega reads the file into a
 * reused buffer and tries the fast parser through leRapido; if that refuses the bytes, the same
 * bytes go through JsonDoc and leArvore, which fills the same fields. Text is not copied: an
 * element points into the storage of the parser that read it, so elements must not be used after
 * the next carrega. Dates are worked out while loading, other values when an Elemento is asked to
 * convert itself.
 */
#include "files/TendenciaLida.h"

#include "core/Geral.h"
#include "frame/DocumentoTendencia.h"
#include "platform/FormatSettings.h"
#include "platform/IniFile.h"
#include "platform/JsonRapido.h"

#include <QFile>

#include <charconv>

namespace koru {

namespace {

// elemento returns a reference, so the answer for a position beyond the row needs an object that
// outlives the call.
const TendenciaLida::Elemento ElementoAusente{};

bool digito(char c) { return c >= '0' && c <= '9'; }

// Whether the day numbers the program writes ("45292,4270833333", "45292.5", "45292") can be
// read directly: none of them is a date or time text unless the user's formats separate their
// fields by commas.
bool diasDiretos()
{
    // With a comma as date or time separator, "45292,5" might be a date or time text, so the
    // direct reading is given up and the general one decides.
    const FormatSettings& fs = FormatSettings::current();
    return fs.dateSeparator() != QLatin1Char(',') && fs.timeSeparator() != QLatin1Char(',');
}

// A day number as the program writes it: five or more digits, the first not 0 (no day,
// month, hour or year field holds such a number), and a fraction after "," or ".".
bool leDia(std::string_view s, double& dia)
{
    // The upper limit of 40 keeps the copy below inside its 48 bytes.
    if (s.size() < 5 || s.size() > 40 || s[0] == '0')
        return false;
    size_t i = 0;
    while (i < s.size() && digito(s[i]))
        ++i;
    if (i < 5)
        return false;
    // Copied because from_chars accepts only "." as decimal mark and the source text must not be
    // changed: "45292,5" is read as 45292.5.
    char numero[48];
    s.copy(numero, s.size());
    if (i < s.size()) {
        if (s[i] != ',' && s[i] != '.')
            return false;
        numero[i] = '.';
        const size_t fracao = ++i;
        while (i < s.size() && digito(s[i]))
            ++i;
        // Refuses a mark with no digits after it ("45292,") and anything following the fraction
        // ("45292,5x").
        if (i == fracao || i != s.size())
            return false;
    }
    const auto r = std::from_chars(numero, numero + s.size(), dia);
    return r.ec == std::errc() && r.ptr == numero + s.size();
}

double dataDoTexto(std::string_view s, bool direto)
{
    double dia = 0;
    if (direto && leDia(s, dia))
        return dia;
    // Whatever the short path declines goes to the general reader, so the shortcut only saves time
    // on the usual form.
    return DataDoElementoTendencia(Json(std::string(s)));
}

} // namespace

// Holds the parser and the input buffer together, so that both are reused from one carrega to the
// next.
struct TendenciaLida::Analisador {
    AnalisadorJson analisador;
    // The file's bytes, with the room simdjson reads past their end; kept from one document
    // to the next.
    std::vector<char> bytes;
    // Bytes of the current document; the buffer is larger and may still hold the end of an earlier
    // one.
    size_t tamanho = 0;

    // Reads the whole file (to its end, whatever size it said it had); false on a read error.
    bool le(QFile& f)
    {
        tamanho = 0;
        // The spare 4096 bytes let the read that finds the end of the file happen without growing
        // the buffer, and give a file that reports size 0 room to start.
        size_t capacidade = size_t(qMax<qint64>(f.size(), 0)) + 4096;
        for (;;) {
            // Only ever grows, and keeps the padding beyond the part that is read into.
            if (bytes.size() < capacidade + simdjson::SIMDJSON_PADDING)
                bytes.resize(capacidade + simdjson::SIMDJSON_PADDING);
            const qint64 n = f.read(bytes.data() + tamanho, qint64(capacidade - tamanho));
            if (n < 0)
                return false;
            if (n == 0)
                return true;
            tamanho += size_t(n);
            // A full buffer has to grow before the next read: asking for 0 bytes would return 0
            // and be taken for the end of the file.
            if (tamanho == capacidade)
                capacidade *= 2;
        }
    }
};

TendenciaLida::TendenciaLida() : m_analisador(std::make_unique<Analisador>()) {}
// Defined here, where Analisador is a complete type, as the unique_ptr needs that to delete it.
TendenciaLida::~TendenciaLida() = default;

// Checks the user's formats on each call, whereas a load checks them once and keeps the answer in
// m_diasDiretos for its rows.
double DataDoTextoTendencia(std::string_view utf8) { return dataDoTexto(utf8, diasDiretos()); }

QString TendenciaLida::Elemento::comoTexto() const
{
    switch (tipo) {
    case Tipo::Texto: return QString::fromUtf8(texto, qsizetype(tamanho));
    case Tipo::Logico: return logico ? QStringLiteral("true") : QStringLiteral("false");
    case Tipo::Inteiro: return QString::number(qint64(inteiro));
    case Tipo::SemSinal: return QString::number(quint64(semSinal));
    case Tipo::Real: return IniFile::formataFloat(real, QLatin1Char('.'));
    // Null, lists and objects have no text form and give an empty string.
    default: return {};
    }
}

double TendenciaLida::Elemento::numero() const
{
    // The texts the program writes ("1,25", "-0.5", "3") are read directly.
    const std::string_view s = utf8();
    // Shorter than 40 so that the text fits the local copy.
    if (!s.empty() && s.size() < 40) {
        char texto[40];
        // A leading minus is accepted; a plus sign is not and goes to the general reading below.
        size_t i = s[0] == '-' ? 1 : 0;
        const size_t inteiros = i;
        while (i < s.size() && digito(s[i]))
            ++i;
        bool simples = i > inteiros;
        s.copy(texto, s.size());
        if (simples && i < s.size()) {
            simples = s[i] == ',' || s[i] == '.';
            texto[i] = '.';
            const size_t fracao = ++i;
            while (i < s.size() && digito(s[i]))
                ++i;
            // Requires digits after the mark and nothing behind them: "1,25" passes and gives
            // 1.25, while "1," and "1,2,3" do not.
            simples = simples && i > fracao && i == s.size();
        }
        double v = 0;
        if (simples) {
            const auto r = std::from_chars(texto, texto + s.size(), v);
            if (r.ec == std::errc() && r.ptr == texto + s.size())
                return v;
        }
    }
    double v = 0;
    // Reached by numeric elements and unusual texts such as "1e3". What LeReal cannot read counts
    // as 0, so a caller cannot tell it from a real zero.
    return LeReal(comoTexto(), v) ? v : 0.0;
}

Json TendenciaLida::Elemento::comoJson() const
{
    switch (tipo) {
    case Tipo::Texto: return Json(std::string(texto, tamanho));
    case Tipo::Logico: return Json(logico);
    case Tipo::Inteiro: return Json(inteiro);
    case Tipo::SemSinal: return Json(semSinal);
    case Tipo::Real: return Json(real);
    // Only the kind of a nested list or object was kept at loading, so it comes back empty.
    case Tipo::Lista: return Json::array();
    case Tipo::Objeto: return Json::object();
    case Tipo::Nulo: break;
    }
    return Json();
}

const TendenciaLida::Elemento& TendenciaLida::elemento(size_t linha, size_t i) const
{
    const Linha& l = m_linhas[linha];
    // Only the position in the row is checked; linha itself must be a valid row index. A short row
    // thus reads as if filled up with absent elements.
    return i < l.tamanho ? m_elementos[l.inicio + i] : ElementoAusente;
}

void TendenciaLida::limpa()
{
    m_objeto = m_temDados = m_dadosLista = false;
    // Starts as true because a document without "Bode" is acceptable; only a "Bode" that is not a
    // list clears it.
    m_bodeOk = true;
    m_bandas = Json();
    m_linhas.clear();
    m_elementos.clear();
    m_doc = JsonDoc();
}

TendenciaLida::Resultado TendenciaLida::carrega(const QString& arquivo)
{
    limpa();
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return Resultado::NaoAbre;
    if (!m_analisador->le(f) || f.error() != QFileDevice::NoError)
        return Resultado::Ilegivel;
    // A refusal here is not final: the tree parser gets its turn, and the file is unreadable only
    // if that fails as well.
    if (leRapido())
        return Resultado::Lida;
    limpa();
    // fromRawData makes no copy, so the buffer must stay untouched while this runs. The tree is
    // kept in m_doc because the text elements made by leArvore point into its strings.
    if (!m_doc.parse(QByteArray::fromRawData(m_analisador->bytes.data(), qsizetype(m_analisador->tamanho))))
        return Resultado::Ilegivel;
    leArvore(m_doc);
    // Lida says only that the JSON was parsed. Whether the root is an object and "Data" a list is
    // told by the flags.
    return Resultado::Lida;
}

// Call it right after the row's last element is added: the length is whatever the shared array has
// gained since l.inicio. The first element is the row's date, and an empty row keeps the default
// one.
void TendenciaLida::fechaLinha(Linha& l)
{
    l.tamanho = std::uint32_t(m_elementos.size() - l.inicio);
    if (l.tamanho == 0)
        return;
    const Elemento& e = m_elementos[l.inicio];
    switch (e.tipo) {
    case Elemento::Tipo::Texto: l.data = dataDoTexto(e.utf8(), m_diasDiretos); break;
    case Elemento::Tipo::Inteiro: l.data = double(e.inteiro); break;
    case Elemento::Tipo::SemSinal: l.data = double(e.semSinal); break;
    case Elemento::Tipo::Real: l.data = e.real; break;
    default: l.data = DataDoElementoTendencia(e.comoJson()); break;
    }
}

bool TendenciaLida::leRapido()
{
    using T = simdjson::dom::element_type;
    simdjson::dom::element raiz;
    const QByteArrayView bytes(m_analisador->bytes.data(), qsizetype(m_analisador->tamanho));
    if (!m_analisador->analisador.analisa(bytes, raiz, true))
        return false;
    // True although nothing was loaded: the JSON is valid, so the tree parser would add nothing.
    // m_objeto stays false.
    if (raiz.type() != T::OBJECT)
        return true;
    m_objeto = true;
    // A member named twice counts with its last value.
    simdjson::dom::element dados, bandas;
    bool temBandas = false;
    const simdjson::dom::object membros = raiz.get_object().value_unsafe();
    for (simdjson::dom::key_value_pair m : membros) {
        if (m.key == "Data") {
            m_temDados = true;
            dados = m.value;
        } else if (m.key == "Bandas") {
            temBandas = true;
            bandas = m.value;
        } else if (m.key == "Bode") {
            m_bodeOk = m.value.type() == T::ARRAY;
        }
    }
    // Converted after the loop, so that only the last "Bandas" is turned into a tree.
    if (temBandas)
        m_bandas = arvoreJson(bandas);
    m_dadosLista = m_temDados && dados.type() == T::ARRAY;
    if (!m_dadosLista)
        return true;
    // Has to be set before the first fechaLinha, which uses it for text dates.
    m_diasDiretos = diasDiretos();
    const simdjson::dom::array linhas = dados.get_array().value_unsafe();
    m_linhas.reserve(linhas.size());
    for (simdjson::dom::element linha : linhas) {
        Linha l;
        l.inicio = std::uint32_t(m_elementos.size());
        // An entry that is not a list is still added below, with lista false, so row numbers match
        // the positions in "Data".
        if (linha.type() == T::ARRAY) {
            l.lista = true;
            const simdjson::dom::array elementos = linha.get_array().value_unsafe();
            for (simdjson::dom::element x : elementos) {
                Elemento e;
                switch (x.type()) {
                case T::STRING: {
                    const std::string_view s = x.get_string().value_unsafe();
                    e.tipo = Elemento::Tipo::Texto;
                    e.texto = s.data();
                    e.tamanho = std::uint32_t(s.size());
                    break;
                }
                case T::INT64: {
                    const int64_t v = x.get_int64().value_unsafe();
                    // simdjson reports 5 as signed, while the JSON tree holds a parsed
                    // non-negative integer as unsigned. Splitting by sign gives an element the
                    // same type on both paths.
                    if (v < 0) {
                        e.tipo = Elemento::Tipo::Inteiro;
                        e.inteiro = v;
                    } else {
                        e.tipo = Elemento::Tipo::SemSinal;
                        e.semSinal = uint64_t(v);
                    }
                    break;
                }
                case T::UINT64:
                    e.tipo = Elemento::Tipo::SemSinal;
                    e.semSinal = x.get_uint64().value_unsafe();
                    break;
                case T::DOUBLE:
                    e.tipo = Elemento::Tipo::Real;
                    e.real = x.get_double().value_unsafe();
                    break;
                case T::BOOL:
                    e.tipo = Elemento::Tipo::Logico;
                    e.logico = x.get_bool().value_unsafe();
                    break;
                case T::ARRAY: e.tipo = Elemento::Tipo::Lista; break;
                case T::OBJECT: e.tipo = Elemento::Tipo::Objeto; break;
                // The element keeps its defaults but is still added, so the ones after it do not
                // shift.
                case T::NULL_VALUE: break;
                }
                m_elementos.push_back(e);
            }
            fechaLinha(l);
        }
        m_linhas.push_back(l);
    }
    return true;
}

// Tree counterpart of leRapido, filling the same fields. The document passed must outlive the
// elements and stay unchanged, as their text is not copied.
void TendenciaLida::leArvore(const JsonDoc& doc)
{
    const Json& raiz = doc.root();
    m_objeto = raiz.is_object();
    if (!m_objeto)
        return;
    const Json* dados = membro(raiz, "Data");
    const Json* bode = membro(raiz, "Bode");
    // A missing "Bode" passes; one of another type does not.
    m_bodeOk = !bode || bode->is_array();
    if (const Json* b = membro(raiz, "Bandas"))
        m_bandas = *b;
    m_temDados = dados != nullptr;
    m_dadosLista = dados && dados->is_array();
    if (!m_dadosLista)
        return;
    m_diasDiretos = diasDiretos();
    m_linhas.reserve(dados->size());
    for (const Json& linha : *dados) {
        Linha l;
        l.inicio = std::uint32_t(m_elementos.size());
        if (linha.is_array()) {
            l.lista = true;
            for (const Json& x : linha) {
                Elemento e;
                switch (x.type()) {
                case Json::value_t::string: {
                    const std::string& s = x.get_ref<const std::string&>();
                    e.tipo = Elemento::Tipo::Texto;
                    // Points into the string held by the tree node, so no terminator is relied on
                    // and the length is stored beside it.
                    e.texto = s.data();
                    e.tamanho = std::uint32_t(s.size());
                    break;
                }
                case Json::value_t::number_integer:
                    e.tipo = Elemento::Tipo::Inteiro;
                    e.inteiro = x.get<std::int64_t>();
                    break;
                case Json::value_t::number_unsigned:
                    e.tipo = Elemento::Tipo::SemSinal;
                    e.semSinal = x.get<std::uint64_t>();
                    break;
                case Json::value_t::number_float:
                    e.tipo = Elemento::Tipo::Real;
                    e.real = x.get<double>();
                    break;
                case Json::value_t::boolean:
                    e.tipo = Elemento::Tipo::Logico;
                    e.logico = x.get<bool>();
                    break;
                case Json::value_t::array: e.tipo = Elemento::Tipo::Lista; break;
                case Json::value_t::object: e.tipo = Elemento::Tipo::Objeto; break;
                default: break;
                }
                m_elementos.push_back(e);
            }
            fechaLinha(l);
        }
        // Added for each entry of "Data", list or not, as in leRapido.
        m_linhas.push_back(l);
    }
}

} // namespace koru
