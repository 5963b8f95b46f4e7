// The history CSV export of trend documents.
#include "files/HistoricoCSV.h"

#include "core/Geral.h"
#include "files/PercursoPastas.h"
#include "files/TendenciaLida.h"
#include "platform/AtomicSave.h"
#include "platform/FormatSettings.h"
#include "platform/IniFile.h"
#include "platform/JsonDoc.h"
#include "platform/SafePath.h"
#include "platform/Translate.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <charconv>
#include <string_view>

namespace koru {

namespace {

const QString PastaCSV = QStringLiteral("Arquivos CSV");

// A band array of the band set in compact JSON without its brackets; empty when there is none.
QString arrayBandas(const Json* bandas, const char* chave)
{
    const Json* v = membro(bandas, chave);
    if (!v || !v->is_array())
        return {};
    QString t = QString::fromLatin1(escreveJson(*v, false));
    t.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
    return t;
}

// Appends an element's text as the export writes it: its decimal separator the system's and an
// empty text "0" (Windows-1252 bytes).
void anexaCampo(std::string& t, std::string_view texto, char decimal)
{
    if (texto.empty()) {
        t += '0';
        return;
    }
    const size_t n = t.size();
    t.append(texto);
    for (char* c = t.data() + n; c != t.data() + t.size(); ++c)
        if (*c == '.' || *c == ',')
            *c = decimal;
}

// An element of a row: a text, a number, a flag; an element that holds no value (null, an
// object or a list) stays an empty field, so that the later bands keep their columns.
void anexaCampo(std::string& t, const TendenciaLida::Elemento& e, char decimal)
{
    using Tipo = TendenciaLida::Elemento::Tipo;
    switch (e.tipo) {
    case Tipo::Texto: {
        // ASCII is the same bytes in Windows-1252.
        const std::string_view s = e.utf8();
        if (s.empty()) {
            t += '0';
            break;
        }
        const size_t n = t.size();
        t.resize(n + s.size());
        char* o = t.data() + n;
        unsigned char bits = 0;
        for (const char c : s) {
            bits |= static_cast<unsigned char>(c);
            *o++ = c == '.' || c == ',' ? decimal : c;
        }
        if (bits >= 0x80) {
            t.resize(n);
            anexaCampo(t, std::string_view(paraWindows1252(e.comoTexto()).toStdString()), decimal);
        }
        break;
    }
    case Tipo::Inteiro: anexaCampo(t, std::string_view(FloatToStr(double(e.inteiro)).toStdString()), decimal); break;
    case Tipo::SemSinal: anexaCampo(t, std::string_view(FloatToStr(double(e.semSinal)).toStdString()), decimal); break;
    case Tipo::Real: anexaCampo(t, std::string_view(FloatToStr(e.real).toStdString()), decimal); break;
    case Tipo::Logico: t += e.logico ? "true" : "false"; break;
    default: break;
    }
}

// Day numbers beyond 31 December 9999 are no dates.
constexpr double DataMaxima = 2958466.0;

// The date and time texts of the rows, by day and by time of day, kept from one document to
// the next while the user's formats stay as they are: the rows of a plant's histories share
// them.
struct TextosData {
    QString padraoData, padraoHora;
    QLocale local;
    QHash<qint64, std::string> dias;
    QHash<int, std::string> horas;
    void confere()
    {
        // Kept within bounds: times of day of a long history's rows rarely repeat.
        if (dias.size() + horas.size() > 65536) {
            dias.clear();
            horas.clear();
        }
        const FormatSettings& fs = FormatSettings::current();
        if (fs.shortDatePattern() == padraoData && fs.longTimePattern() == padraoHora && fs.locale() == local)
            return;
        padraoData = fs.shortDatePattern();
        padraoHora = fs.longTimePattern();
        local = fs.locale();
        dias.clear();
        horas.clear();
    }
};

struct TLinhaCSV {
    double Data = 0;
    // Where the row's text lies in TConteudo::Textos: the date as a number, then every further
    // element, each followed by TAB (the order of the rows is the order of these texts, case
    // ignored).
    size_t Inicio = 0, Fim = 0;
};

// What the export takes of a trend document: the band set and the kept rows.
struct TConteudo {
    Json Bandas;  // null when there is none
    std::vector<TLinhaCSV> Linhas;
    std::string Textos;  // the rows' texts, one after the other
    std::string_view texto(const TLinhaCSV& l) const { return std::string_view(Textos).substr(l.Inicio, l.Fim - l.Inicio); }
};

// Adds a row whose first element gives the date d; false when the row is not kept.
bool comecaLinha(TConteudo& c, double d, char decimal)
{
    if (!(d > DataMinima && d < DataMaxima))
        return false;
    // The day number with 15 significant digits, as FloatToStr writes the dates of this range.
    char numero[32];
    const auto r = std::to_chars(numero, numero + sizeof numero, d, std::chars_format::general, 15);
    std::replace(numero, r.ptr, '.', decimal);
    c.Linhas.push_back({d, c.Textos.size(), 0});
    c.Textos.append(numero, r.ptr);
    c.Textos += '\t';
    return true;
}

// The band set and the kept rows of a trend document; false when it is missing, unreadable or
// no trend document.
bool leDocumento(TendenciaLida& t, const QString& historico, TConteudo& c, char decimal)
{
    if (t.carrega(historico) != TendenciaLida::Resultado::Lida || !t.ehTendencia())
        return false;
    c.Bandas = t.bandas();
    c.Textos.reserve(t.linhas() * 128);
    for (size_t i = 0; i < t.linhas(); ++i) {
        if (!t.ehLista(i) || t.tamanho(i) == 0 || !comecaLinha(c, t.data(i), decimal))
            continue;
        for (size_t k = 1; k < t.tamanho(i); ++k) {
            anexaCampo(c.Textos, t.elemento(i, k), decimal);
            c.Textos += '\t';
        }
        c.Linhas.back().Fim = c.Textos.size();
    }
    return true;
}

} // namespace

namespace {

// The export's file of a document whose path relative to the base is rel.
QString nomeHistoricoCSV(const QString& base, const QString& rel)
{
    if (rel.isEmpty())
        return {};
    QStringList partes = rel.split(QLatin1Char('\\'));
    const QString nome = QFileInfo(partes.takeLast()).completeBaseName() + QStringLiteral(".csv");
    if (!partes.isEmpty())
        partes.removeLast();  // the tab folder
    partes.prepend(PastaCSV);
    partes.append(nome);
    return QDir(base).filePath(partes.join(QLatin1Char('/')));
}

} // namespace

QString NomeHistoricoCSV(const QString& base, const QString& historico)
{
    return nomeHistoricoCSV(base, caminhoRelativo(base, historico));
}

namespace {

// The export's text of one document, read with t (kept from one document to the next of a walk).
QByteArray textoHistoricoCSV(TendenciaLida& leitor, QString rel, const QString& historico)
{
    const char decimal = FormatSettings::current().decimalSeparator().toLatin1();
    TConteudo c;
    if (!leDocumento(leitor, historico, c, decimal))
        return {};
    std::vector<TLinhaCSV>& linhas = c.Linhas;
    if (linhas.empty())
        return {};
    std::stable_sort(linhas.begin(), linhas.end(), [&c](const TLinhaCSV& a, const TLinhaCSV& b) {
        // As QByteArray compares ignoring case.
        const std::string_view x = c.texto(a), y = c.texto(b);
        return qstrnicmp(x.data(), qsizetype(x.size()), y.data(), qsizetype(y.size())) < 0;
    });

    const QString fim = QStringLiteral("\r\n");
    rel.replace(QLatin1Char('\\'), QLatin1Char(','));
    QString cabecalho = QStringLiteral("Nome do Ponto=,") + rel + fim;
    const Json* bandas = c.Bandas.is_null() ? nullptr : &c.Bandas;
    const auto linhaBandas = [&](const char* rotulo, const char* chave) {
        const QString valores = arrayBandas(bandas, chave);
        if (!valores.isEmpty())
            cabecalho += QLatin1String(rotulo) + valores;
        cabecalho += fim;
    };
    linhaBandas("Banda =,RPM,Temperatura,", "Nome");
    linhaBandas("Alerta =, 0,0,", "Nivel1");
    linhaBandas("Critico =,0,0,", "Nivel2");
    QByteArray t = paraWindows1252(cabecalho);
    std::string linhasTexto;
    linhasTexto.reserve(c.Textos.size() + linhas.size() * 24);

    thread_local TextosData textos;
    textos.confere();
    for (const TLinhaCSV& l : linhas) {
        QDate d;
        QTime h;
        decompoeData(l.Data, d, h);
        auto dia = textos.dias.constFind(d.toJulianDay());
        if (dia == textos.dias.constEnd())
            dia = textos.dias.insert(d.toJulianDay(), paraWindows1252(DateToStr(l.Data)).toStdString());
        linhasTexto += *dia;
        if (const int ms = h.msecsSinceStartOfDay(); ms != 0) {
            auto hora = textos.horas.constFind(ms);
            if (hora == textos.horas.constEnd())
                hora = textos.horas.insert(ms, ' ' + paraWindows1252(TimeToStr(l.Data)).toStdString());
            linhasTexto += *hora;
        }
        // The fields after the date and the checked flag, each after a comma, their commas made
        // points.
        const std::string_view o = c.texto(l);
        size_t i = o.find('\t');
        i = i == std::string_view::npos ? i : o.find('\t', i + 1);
        if (i != std::string_view::npos && i + 1 < o.size()) {
            linhasTexto += ',';
            const char* c = o.data() + i + 1;
            const char* fim = o.data() + o.size();
            if (fim[-1] == '\t')
                --fim;  // the TAB after the last field
            const size_t n = linhasTexto.size();
            linhasTexto.append(c, size_t(fim - c));
            for (char* x = linhasTexto.data() + n; x != linhasTexto.data() + linhasTexto.size(); ++x) {
                if (*x == '\t')
                    *x = ',';
                else if (*x == ',')
                    *x = '.';
            }
        }
        linhasTexto += "\r\n";
    }
    t.append(linhasTexto.data(), qsizetype(linhasTexto.size()));
    return t;
}

TResultadoCSV exportaHistoricoCSV(TendenciaLida& t, const QString& base, const QString& historico, QString* erro)
{
    const QString rel = caminhoRelativo(base, historico);
    const QString nome = nomeHistoricoCSV(base, rel);
    if (nome.isEmpty())
        return TResultadoCSV::Vazio;
    const QByteArray texto = textoHistoricoCSV(t, rel, historico);
    if (texto.isEmpty())
        return TResultadoCSV::Vazio;
    if (!QDir().mkpath(QFileInfo(nome).path())) {
        if (erro)
            *erro = tr_("A pasta não pôde ser criada") + QLatin1Char(' ') + QDir::toNativeSeparators(QFileInfo(nome).path());
        return TResultadoCSV::Falhou;
    }
    return salvaAtomico(nome, texto, erro) ? TResultadoCSV::Escrito : TResultadoCSV::Falhou;
}

} // namespace

QByteArray TextoHistoricoCSV(const QString& base, const QString& historico)
{
    TendenciaLida t;
    return textoHistoricoCSV(t, caminhoRelativo(base, historico), historico);
}

TResultadoCSV ExportaHistoricoCSV(const QString& base, const QString& historico, QString* erro)
{
    TendenciaLida t;
    return exportaHistoricoCSV(t, base, historico, erro);
}

TExportacaoCSV ExportaPastaCSV(const QString& base, const QString& pasta, const std::function<bool()>& continua)
{
    TExportacaoCSV r;
    TendenciaLida t;
    for (const TPastaArquivos& p : PastasDaArvore(pasta)) {
        for (const QString& arquivo : p.Arquivos) {
            if (!TemExtensao(arquivo, QStringLiteral(".HST9")))
                continue;
            if (continua && !continua()) {
                r.Interrompido = true;
                return r;
            }
            QString erro;
            switch (exportaHistoricoCSV(t, base, arquivo, &erro)) {
            case TResultadoCSV::Escrito: ++r.Escritos; break;
            case TResultadoCSV::Vazio: break;
            case TResultadoCSV::Falhou: r.Falhas << RelativoBase(base, arquivo) + QStringLiteral(": ") + erro; break;
            }
        }
    }
    return r;
}

} // namespace koru
