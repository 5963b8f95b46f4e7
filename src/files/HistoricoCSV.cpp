// The history CSV export of trend documents.
#include "files/HistoricoCSV.h"

#include "core/Geral.h"
#include "files/PercursoPastas.h"
#include "frame/DocumentoTendencia.h"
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
#include <cctype>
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
void anexaCampo(QByteArray& t, std::string_view texto, char decimal)
{
    if (texto.empty()) {
        t += '0';
        return;
    }
    const qsizetype n = t.size();
    t.append(texto.data(), qsizetype(texto.size()));
    for (char* c = t.data() + n; c != t.data() + t.size(); ++c)
        if (*c == '.' || *c == ',')
            *c = decimal;
}

// An element of a row: a text, a number, a flag; an element that holds no value (null, an
// object or an array) stays an empty field, so that the later bands keep their columns.
void anexaCampo(QByteArray& t, const Json& v, char decimal)
{
    if (v.is_string())
        anexaCampo(t, std::string_view(paraWindows1252(textoJson(v.get_ref<const std::string&>())).toStdString()), decimal);
    else if (v.is_number())
        anexaCampo(t, std::string_view(FloatToStr(v.get<double>()).toStdString()), decimal);
    else if (v.is_boolean())
        t += v.get<bool>() ? "true" : "false";
}

// Day numbers beyond 31 December 9999 are no dates.
constexpr double DataMaxima = 2958466.0;

struct TLinhaCSV {
    double Data = 0;
    // The date as a number, then every further element, each followed by TAB (the order of
    // the rows is the order of these texts, case ignored).
    QByteArray Ordem;
};

// Adds a row whose first element gives the date d; false when the row is not kept.
bool comecaLinha(std::vector<TLinhaCSV>& linhas, double d, char decimal)
{
    if (!(d > DataMinima && d < DataMaxima))
        return false;
    // The day number with 15 significant digits, as FloatToStr writes the dates of this range.
    char numero[32];
    const auto r = std::to_chars(numero, numero + sizeof numero, d, std::chars_format::general, 15);
    TLinhaCSV l{d, QByteArray(numero, r.ptr - numero)};
    l.Ordem.replace('.', decimal);
    l.Ordem += '\t';
    linhas.push_back(std::move(l));
    return true;
}

// What the export takes of a trend document: the band set and the kept rows.
struct TConteudo {
    Json Bandas;  // null when there is none
    std::vector<TLinhaCSV> Linhas;
};

// The document read whole (any encoding the documents may have); false when it is unreadable.
bool leDocumento(const QString& historico, TConteudo& c, char decimal)
{
    JsonDoc doc;
    if (CarregaTendencia(historico, doc) != TEstadoTendencia::Lido)
        return false;
    if (const Json* b = membro(doc.root(), "Bandas"))
        c.Bandas = *b;
    if (const Json* dados = membro(doc.root(), "Data"))
        for (const Json& l : *dados) {
            if (!l.is_array() || l.empty() || !comecaLinha(c.Linhas, DataDoElementoTendencia(l[0]), decimal))
                continue;
            QByteArray& t = c.Linhas.back().Ordem;
            for (size_t i = 1; i < l.size(); ++i) {
                anexaCampo(t, l[i], decimal);
                t += '\t';
            }
        }
    return true;
}

// A reader of the ASCII documents the program writes, for the long histories: the rows are
// taken element by element from the bytes, without building the document. It gives up (and
// the whole document is read instead) at anything it does not expect.
class LeitorRapido {
public:
    LeitorRapido(const QByteArray& bytes, char decimal)
        : m_p(bytes.constData()), m_fim(bytes.constData() + bytes.size()), m_decimal(decimal)
    {
    }

    bool le(TConteudo& c)
    {
        bool temDados = false;
        if (!simbolo('{'))
            return false;
        if (simbolo('}'))
            return fimDoTexto();
        do {
            espacos();
            const char* a = m_p;
            if (!pulaTexto())
                return false;
            const std::string_view chave(a + 1, size_t(m_p - a - 2));
            if (!simbolo(':'))
                return false;
            espacos();
            if (chave == "Data") {
                if (temDados || !linhas(c.Linhas))
                    return false;
                temDados = true;
            } else if (chave == "Bandas") {
                const char* v = m_p;
                if (!pulaValor() || !leJson(QByteArray(v, m_p - v), &c.Bandas))
                    return false;
            } else if (chave == "Bode") {
                if (m_p >= m_fim || *m_p != '[' || !pulaValor())
                    return false;
            } else if (!pulaValor()) {
                return false;
            }
        } while (simbolo(','));
        return simbolo('}') && fimDoTexto();
    }

private:
    void espacos()
    {
        while (m_p < m_fim && (*m_p == ' ' || *m_p == '\r' || *m_p == '\n' || *m_p == '\t'))
            ++m_p;
    }
    bool simbolo(char s)
    {
        espacos();
        if (m_p < m_fim && *m_p == s) {
            ++m_p;
            return true;
        }
        return false;
    }
    bool fimDoTexto()
    {
        espacos();
        return m_p == m_fim;
    }
    // A string at m_p (its quotes included); m_p after it.
    bool pulaTexto()
    {
        if (m_p >= m_fim || *m_p != '"')
            return false;
        for (++m_p; m_p < m_fim; ++m_p) {
            const unsigned char ch = static_cast<unsigned char>(*m_p);
            if (ch == '\\')
                ++m_p;
            else if (ch == '"') {
                ++m_p;
                return true;
            } else if (ch < 0x20 || ch >= 0x80) {
                return false;
            }
        }
        return false;
    }
    bool pulaValor()
    {
        espacos();
        if (m_p >= m_fim)
            return false;
        switch (*m_p) {
        case '"': return pulaTexto();
        case '[':
        case '{': {
            const char fecha = *m_p == '[' ? ']' : '}';
            const bool objeto = fecha == '}';
            ++m_p;
            if (simbolo(fecha))
                return true;
            do {
                if (objeto) {
                    espacos();
                    if (!pulaTexto() || !simbolo(':'))
                        return false;
                }
                if (!pulaValor())
                    return false;
            } while (simbolo(','));
            return simbolo(fecha);
        }
        default: {
            const char* a = m_p;
            while (m_p < m_fim && (std::isalnum(static_cast<unsigned char>(*m_p)) || *m_p == '-' || *m_p == '+' || *m_p == '.'))
                ++m_p;
            return m_p > a;
        }
        }
    }
    // A scalar element as a JSON value: a string, a number, true, false; null for anything else.
    bool elemento(Json& v)
    {
        espacos();
        const char* a = m_p;
        if (!pulaValor())
            return false;
        const std::string_view s(a, size_t(m_p - a));
        if (s.front() == '"') {
            if (s.find('\\') == std::string_view::npos)
                v = std::string(s.substr(1, s.size() - 2));
            else if (!leJson(QByteArray(s.data(), qsizetype(s.size())), &v))
                return false;
        } else if (s == "true" || s == "false") {
            v = s == "true";
        } else if (s.front() == '-' || std::isdigit(static_cast<unsigned char>(s.front()))) {
            double d = 0;
            const auto [fim, erro] = std::from_chars(s.data(), s.data() + s.size(), d);
            if (erro != std::errc() || fim != s.data() + s.size())
                return false;
            v = d;
        } else {
            v = nullptr;
        }
        return true;
    }
    bool linhas(std::vector<TLinhaCSV>& linhas)
    {
        if (!simbolo('['))
            return false;
        if (simbolo(']'))
            return true;
        Json v;
        do {
            espacos();
            if (m_p >= m_fim)
                return false;
            if (*m_p != '[') {
                if (!pulaValor())
                    return false;
                continue;
            }
            ++m_p;
            if (simbolo(']'))
                continue;
            if (!elemento(v))
                return false;
            const bool guarda = comecaLinha(linhas, DataDoElementoTendencia(v), m_decimal);
            while (simbolo(',')) {
                if (!guarda) {
                    if (!pulaValor())
                        return false;
                    continue;
                }
                QByteArray& t = linhas.back().Ordem;
                espacos();
                const char* a = m_p;
                if (m_p < m_fim && *m_p == '"') {
                    if (!pulaTexto())
                        return false;
                    const std::string_view texto(a + 1, size_t(m_p - a - 2));
                    if (texto.find('\\') == std::string_view::npos)
                        anexaCampo(t, texto, m_decimal);
                    else if (m_p = a; elemento(v))
                        anexaCampo(t, v, m_decimal);
                    else
                        return false;
                } else if (elemento(v)) {
                    anexaCampo(t, v, m_decimal);
                } else {
                    return false;
                }
                t += '\t';
            }
            if (!simbolo(']'))
                return false;
        } while (simbolo(','));
        return simbolo(']');
    }

    const char* m_p;
    const char* m_fim;
    char m_decimal;
};

} // namespace

QString NomeHistoricoCSV(const QString& base, const QString& historico)
{
    const QString rel = caminhoRelativo(base, historico);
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

QByteArray TextoHistoricoCSV(const QString& base, const QString& historico)
{
    const char decimal = FormatSettings::current().decimalSeparator().toLatin1();
    TConteudo c;
    QByteArray bytes;
    const bool ascii = leArquivoInteiro(historico, bytes) && !bytes.startsWith("\xEF\xBB\xBF")
                       && std::all_of(bytes.cbegin(), bytes.cend(), [](char ch) { return static_cast<unsigned char>(ch) < 0x80; });
    if (!ascii || !LeitorRapido(bytes, decimal).le(c)) {
        c = TConteudo();
        if (!leDocumento(historico, c, decimal))
            return {};
    }
    bytes.clear();
    std::vector<TLinhaCSV>& linhas = c.Linhas;
    if (linhas.empty())
        return {};
    std::stable_sort(linhas.begin(), linhas.end(),
                     [](const TLinhaCSV& a, const TLinhaCSV& b) { return a.Ordem.compare(b.Ordem, Qt::CaseInsensitive) < 0; });

    const QString fim = QStringLiteral("\r\n");
    QString rel = caminhoRelativo(base, historico);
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
    t.reserve(t.size() + qsizetype(linhas.size()) * (linhas.front().Ordem.size() + 16));

    // The date texts, by day and by time of day: the rows of a history share them.
    QHash<qint64, QByteArray> dias;
    QHash<int, QByteArray> horas;
    for (const TLinhaCSV& l : linhas) {
        QDate d;
        QTime h;
        decompoeData(l.Data, d, h);
        auto dia = dias.constFind(d.toJulianDay());
        if (dia == dias.constEnd())
            dia = dias.insert(d.toJulianDay(), paraWindows1252(DateToStr(l.Data)));
        t += *dia;
        if (const int ms = h.msecsSinceStartOfDay(); ms != 0) {
            auto hora = horas.constFind(ms);
            if (hora == horas.constEnd())
                hora = horas.insert(ms, ' ' + paraWindows1252(TimeToStr(l.Data)));
            t += *hora;
        }
        // The fields after the date and the checked flag, their commas made points.
        const QByteArray& o = l.Ordem;
        qsizetype i = o.indexOf('\t');
        i = i < 0 ? -1 : o.indexOf('\t', i + 1);
        while (i >= 0 && i + 1 < o.size()) {
            const qsizetype proximo = o.indexOf('\t', i + 1);
            const qsizetype n = t.size();
            t += ',';
            t.append(o.constData() + i + 1, (proximo < 0 ? o.size() : proximo) - i - 1);
            for (char* ch = t.data() + n + 1; ch != t.data() + t.size(); ++ch)
                if (*ch == ',')
                    *ch = '.';
            i = proximo;
        }
        t += "\r\n";
    }
    return t;
}

TResultadoCSV ExportaHistoricoCSV(const QString& base, const QString& historico, QString* erro)
{
    const QString nome = NomeHistoricoCSV(base, historico);
    if (nome.isEmpty())
        return TResultadoCSV::Vazio;
    const QByteArray texto = TextoHistoricoCSV(base, historico);
    if (texto.isEmpty())
        return TResultadoCSV::Vazio;
    if (!QDir().mkpath(QFileInfo(nome).path())) {
        if (erro)
            *erro = tr_("A pasta não pôde ser criada") + QLatin1Char(' ') + QDir::toNativeSeparators(QFileInfo(nome).path());
        return TResultadoCSV::Falhou;
    }
    return salvaAtomico(nome, texto, erro) ? TResultadoCSV::Escrito : TResultadoCSV::Falhou;
}

TExportacaoCSV ExportaPastaCSV(const QString& base, const QString& pasta, const std::function<bool()>& continua)
{
    TExportacaoCSV r;
    for (const TPastaArquivos& p : PastasDaArvore(pasta)) {
        for (const QString& arquivo : p.Arquivos) {
            if (!TemExtensao(arquivo, QStringLiteral(".HST9")))
                continue;
            if (continua && !continua()) {
                r.Interrompido = true;
                return r;
            }
            QString erro;
            switch (ExportaHistoricoCSV(base, arquivo, &erro)) {
            case TResultadoCSV::Escrito: ++r.Escritos; break;
            case TResultadoCSV::Vazio: break;
            case TResultadoCSV::Falhou: r.Falhas << RelativoBase(base, arquivo) + QStringLiteral(": ") + erro; break;
            }
        }
    }
    return r;
}

} // namespace koru
