/*
 * Reads JSON documents whose rows hold a date followed by fields, picks free file names beside
 * them, and turns row dates into text and back. Loading reports absent, unreadable and valid
 * documents as separate states. Date text goes through a per-thread formatter that compiles the
 * locale's patterns into pieces once and falls back to DateTimeToStr when a pattern or value is
 * outside what it handles. The two row readers share one date test and one row converter, so the
 * short list equals the tail of the full one.
 */
#include "frame/DocumentoTendencia.h"

#include "core/Geral.h"
#include "platform/FormatSettings.h"
#include "platform/Messages.h"
#include "platform/Translate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

namespace koru {

// Returns Ausente, Ilegivel or Lido. doc is emptied first and filled only for Lido, so a caller
// never sees half-checked content. erro may be null; it is written only for Ilegivel.
TEstadoTendencia CarregaTendencia(const QString& nome, JsonDoc& doc, QString* erro)
{
    doc = JsonDoc();
    const QFileInfo info(nome);
    // exists() follows links, so a link whose target is gone looks missing. The isSymLink test
    // keeps it out of Ausente and lets the load below report it as unreadable.
    if (!info.exists() && !info.isSymLink())
        return TEstadoTendencia::Ausente;
    JsonDoc lido;
    QString porque;
    if (!lido.load(nome, &porque)) {
        if (erro)
            *erro = porque;
        return TEstadoTendencia::Ilegivel;
    }
    const Json& raiz = lido.root();
    // The root must be an object. "Data" and "Bode" may each be missing, but if present they must
    // be arrays.
    const bool valido = raiz.is_object() && (!raiz.contains("Data") || raiz.at("Data").is_array())
                        && (!raiz.contains("Bode") || raiz.at("Bode").is_array());
    if (!valido) {
        if (erro)
            *erro = nome + QStringLiteral(": ") + tr_("Documento inválido");
        return TEstadoTendencia::Ilegivel;
    }
    doc = std::move(lido);
    return TEstadoTendencia::Lido;
}

// Renames the file to a free name and returns that name. An empty result means that the rename
// failed or that all 999 candidate names were taken; a failed rename is not tried again under
// another number.
QString SeparaTendenciaIlegivel(const QString& nome, double data)
{
    const QString base = nome + QStringLiteral(".ilegivel_") + NomeArquivoDaData(data);
    for (int n = 1; n < 1000; ++n) {
        // The first candidate has no number; later ones run from _2 to _999.
        const QString alvo = n == 1 ? base : base + QLatin1Char('_') + QString::number(n);
        if (QFileInfo::exists(alvo) || QFileInfo(alvo).isSymLink())
            continue;
        // QFile::rename refuses an existing target, so nothing is replaced.
        return QFile::rename(nome, alvo) ? alvo : QString();
    }
    return QString();
}

// Resolves the "NomeConfig" text of the document against base. Returns an empty string when the
// document does not load or the name is blank.
QString ConfigNomeadaNaTendencia(const QString& base, const QString& historico)
{
    JsonDoc doc;
    if (!doc.load(historico))
        return QString();
    QString rel = doc.string(QStringLiteral("NomeConfig")).trimmed();
    if (rel.isEmpty())
        return QString();
    // Names may be stored with backslashes; as forward slashes, base "/a" and name "x\y" give
    // "/a/x/y" on every platform.
    rel.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QDir::cleanPath(base + QLatin1Char('/') + rel);
}

// Only finds a name; nothing is created, so the same name comes back until a file takes it.
// completeBaseName drops just the last suffix: "/d/a.b.c" gives "/d/a.b.BK1_HST9", then BK2 if
// that exists.
QString NomeBackupTendencia(const QString& nome)
{
    const QFileInfo info(nome);
    const QString semExtensao = info.path() + QLatin1Char('/') + info.completeBaseName();
    for (int n = 1;; ++n) {
        const QString alvo = semExtensao + QStringLiteral(".BK") + QString::number(n) + QStringLiteral("_HST9");
        if (!QFileInfo::exists(alvo) && !QFileInfo(alvo).isSymLink())
            return alvo;
    }
}

void AvisoFalhaGravacao(const QString& nome, const QString& erro)
{
    My_Message(tr_("Erro ao salvar arquivo") + QLatin1Char(' ') + QDir::toNativeSeparators(nome)
               + (erro.isEmpty() ? QString() : QLatin1Char('\n') + erro));
}

QString TextoDataTendencia(double dia)
{
    // Written as a negation so that NaN, for which every comparison is false, also gives an empty
    // text.
    if (!(dia > 0))
        return QString();
    // Compiling the patterns costs more than writing one date, so each thread keeps its own
    // formatter, needs no lock, and rebuilds it only after the settings have changed.
    thread_local std::optional<TFormatoDataTendencia> formato;
    if (!formato || !formato->Atual())
        formato.emplace();
    return formato->Texto(dia);
}

TFormatoDataTendencia::TFormatoDataTendencia()
{
    // The settings are copied so that Atual can compare them later. m_locale must be set before
    // compila runs, because compila asks it for the AM/PM texts.
    const FormatSettings& fs = FormatSettings::current();
    m_data = fs.shortDatePattern();
    m_hora = fs.longTimePattern();
    m_locale = fs.locale();
    // If the date pattern fails, the time pattern is not compiled at all. Piece lists may then be
    // partial, which is harmless because Texto does not read them while m_rapido is false.
    m_rapido = compila(m_data, false, m_pecasData) && compila(m_hora, true, m_pecasHora);
}

bool TFormatoDataTendencia::Atual() const
{
    const FormatSettings& fs = FormatSettings::current();
    return fs.shortDatePattern() == m_data && fs.longTimePattern() == m_hora && fs.locale() == m_locale;
}

// The pattern as pieces, where it holds only what the fast writer writes as the locale's
// formatter does: numeric day, month and year (two or four digits) in a date, numeric hours,
// minutes, seconds, milliseconds and the AM/PM sign in a time, quoted texts and ASCII signs
// between them. False for anything else.
bool TFormatoDataTendencia::compila(const QString& padrao, bool hora, std::vector<Peca>& pecas) const
{
    pecas.clear();
    // Hours "h" count to 12 where the pattern shows the AM/PM sign (outside quoted texts).
    bool ampm = false, aspas = false;
    // A pass of its own, since the AM/PM sign may stand after the hours and the meaning of "h"
    // must be known before they are compiled.
    for (const QChar q : padrao) {
        if (q == QLatin1Char('\''))
            aspas = !aspas;
        else if (!aspas && (q == QLatin1Char('a') || q == QLatin1Char('A')))
            ampm = hora;
    }
    // Adjacent literal text is merged into one piece, so a quoted word and the sign after it are
    // copied together.
    const auto literal = [&](const QString& t) {
        if (!pecas.empty() && pecas.back().tipo == TPeca::Literal)
            pecas.back().texto += t;
        else
            pecas.push_back({TPeca::Literal, t, {}});
    };
    for (qsizetype i = 0; i < padrao.size();) {
        const char16_t c = padrao.at(i).unicode();
        if (c >= 0x80)
            return false;
        if (c == u'\'') {
            const qsizetype fim = padrao.indexOf(QLatin1Char('\''), i + 1);
            // Refuses an unclosed quote, an empty pair and a doubled quote inside a text, which
            // stands for a quote character; these go to the slow path.
            if (fim < 0 || fim == i + 1 || (fim + 1 < padrao.size() && padrao.at(fim + 1) == QLatin1Char('\'')))
                return false;
            const QString t = padrao.mid(i + 1, fim - i - 1);
            for (const QChar q : t)
                if (q.unicode() >= 0x80)
                    return false;
            literal(t);
            i = fim + 1;
            continue;
        }
        const bool letra = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
        if (!letra) {
            literal(QString(QChar(c)));
            ++i;
            continue;
        }
        // Length of the run of equal letters, which selects the form: "d" is 5, "dd" is 05. A run
        // of unsupported length, such as "MMM", ends in the final else and rejects the pattern.
        qsizetype n = 1;
        while (i + n < padrao.size() && padrao.at(i + n).unicode() == c)
            ++n;
        TPeca tipo;
        if (!hora && c == u'd' && n <= 2)
            tipo = n == 1 ? TPeca::Dia : TPeca::Dia2;
        else if (!hora && c == u'M' && n <= 2)
            tipo = n == 1 ? TPeca::Mes : TPeca::Mes2;
        else if (!hora && c == u'y' && (n == 2 || n == 4))
            tipo = n == 2 ? TPeca::Ano2 : TPeca::Ano4;
        else if (hora && c == u'h' && n <= 2)
            tipo = ampm ? (n == 1 ? TPeca::Hora12 : TPeca::Hora12_2) : (n == 1 ? TPeca::Hora : TPeca::Hora2);
        else if (hora && c == u'H' && n <= 2)
            tipo = n == 1 ? TPeca::Hora : TPeca::Hora2;
        else if (hora && c == u'm' && n <= 2)
            tipo = n == 1 ? TPeca::Minuto : TPeca::Minuto2;
        else if (hora && c == u's' && n <= 2)
            tipo = n == 1 ? TPeca::Segundo : TPeca::Segundo2;
        else if (hora && c == u'z' && n == 3)
            tipo = TPeca::Milesimo3;
        else if (hora && (c == u'a' || c == u'A') && n == 1) {
            // "AP", "ap", "A" or "a": the locale's own texts, as its formatter writes them.
            if (i + 1 < padrao.size() && (padrao.at(i + 1) == QLatin1Char('p') || padrao.at(i + 1) == QLatin1Char('P')))
                n = 2;
            const QString sinal = padrao.mid(i, n);
            // One morning and one afternoon hour give both texts the sign can have; Texto later
            // picks one by the hour.
            const QString am = m_locale.toString(QTime(1, 0), sinal), pm = m_locale.toString(QTime(13, 0), sinal);
            for (const QString& t : {am, pm})
                for (const QChar q : t)
                    if (q.isDigit())
                        return false;
            pecas.push_back({TPeca::AmPm, am, pm});
            i += n;
            continue;
        } else
            return false;
        pecas.push_back({tipo, {}, {}});
        i += n;
    }
    return true;
}

namespace {

// Day number to civil date (days since 1 January 1970 in the proleptic Gregorian calendar).
void dataCivil(qint64 z, int& ano, int& mes, int& dia)
{
    // Moves day zero to 1 March of year 0, so the leap day falls at the end of the counted year.
    // For z = 0: era 4, doe 135080, yoe 369, doy 306 and mp 10, which gives 1 January, and the
    // last line raises 1969 to 1970.
    z += 719468;
    const qint64 era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = unsigned(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const qint64 y = qint64(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    dia = int(doy - (153 * mp + 2) / 5 + 1);
    mes = int(mp < 10 ? mp + 3 : mp - 9);
    // January and February belong to the counted year that began the previous March, so they need
    // one more.
    ano = int(y + (mes <= 2));
}

// Writes v at d and advances d. largura is a minimum width: 7 with width 2 gives "07", while 123
// stays whole. v must not be negative.
void numero(char16_t*& d, int v, int largura)
{
    char16_t buf[12];
    int n = 0;
    // Digits come out lowest first and are copied back in reverse. The do loop makes zero yield
    // one digit.
    do {
        buf[n++] = char16_t(u'0' + v % 10);
        v /= 10;
    } while (v > 0);
    while (n < largura)
        buf[n++] = u'0';
    while (n > 0)
        *d++ = buf[--n];
}

} // namespace

QString TFormatoDataTendencia::Texto(double dia) const
{
    if (!(dia > 0))
        return QString();
    // Day numbers as decompoeData takes them: rounded to the millisecond, within the calendar.
    if (!m_rapido || !(dia < 2958466.0))
        return DateTimeToStr(dia);
    constexpr qint64 MsPorDia = 86400000;
    // Rounding comes before the split, so a value a hair below midnight carries into the next day
    // instead of showing 24 hours. Example: 1.5 gives day 1 and 43200000 ms, which is 31 December
    // 1899, 12:00.
    const qint64 t = qint64(std::nearbyint(dia * double(MsPorDia)));
    const qint64 dias = t / MsPorDia;
    const int ms = int(t % MsPorDia);
    int ano = 0, mes = 0, d = 0;
    dataCivil(dias - 25569, ano, mes, d);  // 30 December 1899 is 25569 days before 1970
    // A value just under the limit checked above can round up to 1 January 10000, so the year is
    // tested again.
    if (ano < 1 || ano > 9999)
        return DateTimeToStr(dia);
    const int h = ms / 3600000, m = ms / 60000 % 60, s = ms / 1000 % 60, mil = ms % 1000;
    char16_t buf[160];
    char16_t* p = buf;
    const auto escreve = [&](const std::vector<Peca>& pecas) {
        for (const Peca& x : pecas) {
            // Keeps room in the 160-character buffer: a number piece adds at most four characters
            // and a text at most 24. On false the caller drops what was written and formats the
            // whole value with DateTimeToStr.
            if (p - buf > 120)
                return false;
            switch (x.tipo) {
            case TPeca::Literal:
            case TPeca::AmPm: {
                const QString& t = x.tipo == TPeca::AmPm && h >= 12 ? x.pm : x.texto;
                if (t.size() > 24 || p - buf + t.size() > 150)
                    return false;
                std::memcpy(p, t.constData(), size_t(t.size()) * sizeof(char16_t));
                p += t.size();
                break;
            }
            case TPeca::Dia: numero(p, d, 1); break;
            case TPeca::Dia2: numero(p, d, 2); break;
            case TPeca::Mes: numero(p, mes, 1); break;
            case TPeca::Mes2: numero(p, mes, 2); break;
            case TPeca::Ano2: numero(p, ano % 100, 2); break;
            case TPeca::Ano4: numero(p, ano, 4); break;
            case TPeca::Hora: numero(p, h, 1); break;
            case TPeca::Hora2: numero(p, h, 2); break;
            // Hours 0 and 12 both show as 12, and 13 shows as 1.
            case TPeca::Hora12: numero(p, h % 12 == 0 ? 12 : h % 12, 1); break;
            case TPeca::Hora12_2: numero(p, h % 12 == 0 ? 12 : h % 12, 2); break;
            case TPeca::Minuto: numero(p, m, 1); break;
            case TPeca::Minuto2: numero(p, m, 2); break;
            case TPeca::Segundo: numero(p, s, 1); break;
            case TPeca::Segundo2: numero(p, s, 2); break;
            case TPeca::Milesimo3: numero(p, mil, 3); break;
            }
        }
        return true;
    };
    if (!escreve(m_pecasData))
        return DateTimeToStr(dia);
    // A value at exactly midnight is written as a date alone.
    if (ms != 0) {
        *p++ = u' ';
        if (!escreve(m_pecasHora))
            return DateTimeToStr(dia);
    }
    return QString(reinterpret_cast<const QChar*>(buf), p - buf);
}

// Stores the bands as parallel arrays: index i means the same band in all seven, so every loop
// pass must append to each of them. The levels go in as formatted text, the frequencies as they
// are held.
void PoeBandas(JsonDoc& doc, const TAlarme& alarme)
{
    Json nomes = Json::array(), ativos = Json::array(), reles = Json::array(), infs = Json::array(),
         sups = Json::array(), niveis1 = Json::array(), niveis2 = Json::array();
    for (size_t i = 0; i < size_t(NumeroBandas); ++i) {
        nomes.push_back(jsonTexto(alarme.Nome[i].toString()));
        ativos.push_back(alarme.Ativo[i]);
        reles.push_back(alarme.Rele[i]);
        infs.push_back(alarme.FreqInf[i]);
        sups.push_back(alarme.FreqSup[i]);
        niveis1.push_back(jsonTexto(FormataValor(alarme.Nivel1[i])));
        niveis2.push_back(jsonTexto(FormataValor(alarme.Nivel2[i])));
    }
    doc.put(QStringLiteral("Bandas.Nome"), std::move(nomes));
    doc.put(QStringLiteral("Bandas.Ativo"), std::move(ativos));
    doc.put(QStringLiteral("Bandas.Rele"), std::move(reles));
    doc.put(QStringLiteral("Bandas.FreqInf"), std::move(infs));
    doc.put(QStringLiteral("Bandas.FreqSup"), std::move(sups));
    doc.put(QStringLiteral("Bandas.Nivel1"), std::move(niveis1));
    doc.put(QStringLiteral("Bandas.Nivel2"), std::move(niveis2));
}

// Accepts a number, a date text or a number written as text, in that order; 0 means no date could
// be read.
double DataDoElementoTendencia(const Json& v)
{
    if (v.is_number())
        return v.get<double>();
    const QString texto = JsonDoc::asString(v).trimmed();
    double dia = 0;
    // A parsed date of 0 is not accepted here, so such a text still gets its chance as a plain
    // number.
    if (TryStrToDateTime(texto, dia) && dia != 0)
        return dia;
    // The separator is adjusted on a copy, after the date attempt, so the date parser sees the
    // text unchanged.
    QString numero = texto;
    AjustaSeparadorDecimal(numero);
    return TryStrToFloat(numero, dia) ? dia : 0.0;
}

namespace {

// Day numbers beyond 31 December 9999 are no dates either.
constexpr double DataMaxima = 2958466.0;

// The date of a row as the reader takes it; 0 for a row it skips.
double dataDaLinha(const Json& linha)
{
    if (!linha.is_array() || linha.empty())
        return 0;
    const double d = DataDoElementoTendencia(linha[0]);
    // Both limits are exclusive, and NaN fails the comparisons, so it also gives 0.
    return d > DataMinima && d < DataMaxima ? d : 0;
}

TLinhaDocumento linhaDocumento(const Json& linha, double data)
{
    TLinhaDocumento l;
    l.Data = data;
    // Element 0 is the date, so field k of the result comes from element k + 1.
    for (size_t i = 1; i < linha.size(); ++i) {
        QString campo = JsonDoc::asString(linha[i]);
        AjustaSeparadorDecimal(campo);
        l.Campos << campo;
    }
    return l;
}

// Null when the key is missing or is not an array. The pointer leads into doc's own tree, so doc
// must outlive it and stay unchanged while it is used.
const Json* linhasDe(const JsonDoc& doc, const char* chave)
{
    const Json& raiz = doc.root();
    if (!raiz.is_object() || !raiz.contains(chave) || !raiz.at(chave).is_array())
        return nullptr;
    return &raiz.at(chave);
}

} // namespace

std::vector<TLinhaDocumento> LinhasTendencia(const JsonDoc& doc, const char* chave)
{
    std::vector<TLinhaDocumento> linhas;
    const Json* todas = linhasDe(doc, chave);
    if (!todas)
        return linhas;
    for (const Json& linha : *todas)
        if (const double d = dataDaLinha(linha); d > 0)
            linhas.push_back(linhaDocumento(linha, d));
    // Stable, so rows with equal dates keep their document order. UltimasLinhasTendencia relies on
    // the same order through its index.
    std::stable_sort(linhas.begin(), linhas.end(),
                     [](const TLinhaDocumento& a, const TLinhaDocumento& b) { return a.Data < b.Data; });
    return linhas;
}

std::vector<TLinhaDocumento> UltimasLinhasTendencia(const JsonDoc& doc, const char* chave, size_t n)
{
    std::vector<TLinhaDocumento> linhas;
    const Json* todas = linhasDe(doc, chave);
    if (!todas || n == 0)
        return linhas;
    // The order of the full list: by date, then by place in the document.
    struct Chave {
        double data;
        size_t indice;
        bool operator<(const Chave& o) const { return data != o.data ? data < o.data : indice < o.indice; }
    };
    // Only dates and positions are sorted; the fields are converted for just the rows returned,
    // which spares work on long documents.
    std::vector<Chave> chaves;
    chaves.reserve(todas->size());
    for (size_t i = 0; i < todas->size(); ++i)
        if (const double d = dataDaLinha((*todas)[i]); d > 0)
            chaves.push_back({d, i});
    const size_t m = std::min(n, chaves.size());
    // Puts the m latest keys in front, newest first. With dates 5, 3, 5, 9 and n = 2 these are 9
    // (index 3) and 5 (index 2).
    std::partial_sort(chaves.begin(), chaves.begin() + std::ptrdiff_t(m), chaves.end(),
                      [](const Chave& a, const Chave& b) { return b < a; });
    linhas.reserve(m);
    // Walks those keys backwards so the result runs from oldest to newest: index 2, then index 3
    // in that example.
    for (size_t k = m; k-- > 0;)
        linhas.push_back(linhaDocumento((*todas)[chaves[k].indice], chaves[k].data));
    return linhas;
}

} // namespace koru
