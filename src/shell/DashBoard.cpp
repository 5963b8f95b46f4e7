/*
 * Builds a JSON status document for a configuration from the trend documents of its measurements.
 * Band values of the newest rows are compared with two alarm levels, and the highest state rises
 * from band to row, from the newest row to the measurement, then to the channel and the
 * configuration. This uses std::max, so the numeric order of the state constants must follow their
 * severity. GeraJSON takes the target path from NomeArquivoAlarmes and the content from
 * MontaStatus, then saves. Transf_Json moves status documents found beside configurations into the
 * same folder tree.
 */
#include "shell/DashBoard.h"

#include "core/Geral.h"
#include "core/Tipos.h"
#include "frame/DocumentoTendencia.h"
#include "platform/FormatSettings.h"
#include "platform/IniFile.h"
#include "platform/Messages.h"
#include "platform/SafePath.h"
#include "platform/Translate.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <array>

namespace koru {

namespace {

constexpr int NBandas = 15;
constexpr size_t NLinhas = LinhasStatus;

// A path with '/' separators, cleaned, without a trailing separator.
QString limpo(const QString& pasta)
{
    // The test turns a text of blanks into an empty one, which cleanPath would not do. "C:\dados\"
    // becomes "C:/dados".
    return pasta.trimmed().isEmpty() ? QString() : QDir::cleanPath(QString(pasta).replace(QLatin1Char('\\'), QLatin1Char('/')));
}

// The band set of a trend document ("Bandas"); none when a list is missing, short or unreadable.
struct TBandasTendencia {
    std::array<float, NBandas> Nivel1{}, Nivel2{};
    std::array<QString, NBandas> Nome;
    std::array<bool, NBandas> Ativo{};
};

// The pointer leads into doc and holds while doc exists unchanged. A list longer than NBandas is
// accepted and its surplus ignored.
const Json* lista15(const JsonDoc& doc, const char* chave)
{
    const Json* l = doc.find(QStringLiteral("Bandas.") + QLatin1String(chave));
    return l && l->is_array() && l->size() >= size_t(NBandas) ? l : nullptr;
}

std::optional<TBandasTendencia> leBandas(const JsonDoc& doc)
{
    const Json *n1 = lista15(doc, "Nivel1"), *n2 = lista15(doc, "Nivel2"), *nome = lista15(doc, "Nome"),
               *ativo = lista15(doc, "Ativo");
    if (!n1 || !n2 || !nome || !ativo)
        return std::nullopt;
    TBandasTendencia b;
    // One unreadable element discards the whole set: a band judged against a level left at 0 would
    // report a false alarm.
    for (size_t i = 0; i < size_t(NBandas); ++i) {
        double v1 = 0, v2 = 0;
        if (!JsonDoc::asReal((*n1)[i], &v1) || !JsonDoc::asReal((*n2)[i], &v2) || !JsonDoc::asText((*nome)[i], &b.Nome[i])
            || !JsonDoc::asBoolean((*ativo)[i], &b.Ativo[i]))
            return std::nullopt;
        // Levels and row values are both narrowed to float, so a value of 7.1 still equals a level
        // of 7.1 in the >= tests of medida.
        b.Nivel1[i] = float(v1);
        b.Nivel2[i] = float(v2);
    }
    return b;
}

// The four newest rows of the trend, newest first; rows the trend lacks have date 0 and values 0.
struct TLinhaStatus {
    double Data = 0;
    std::array<float, NBandas> Valor{};
};

std::array<TLinhaStatus, NLinhas> ultimasLinhas(const JsonDoc& doc)
{
    std::array<TLinhaStatus, NLinhas> ultimas{};
    const std::vector<TLinhaDocumento> linhas = UltimasLinhasTendencia(doc, "Data", ultimas.size());
    for (size_t k = 0; k < ultimas.size() && k < linhas.size(); ++k) {
        // The source list has the newest row last, so it is read from the end: with three rows, k
        // = 0 takes index 2 and k = 2 takes index 0. Entries beyond that keep date 0.
        const TLinhaDocumento& l = linhas[linhas.size() - 1 - k];
        ultimas[k].Data = l.Data;
        // Elements 4 to 18 (fields 3 to 17 after the date) hold bands 0 to 14; 0 when unreadable.
        for (int b = 0; b < NBandas; ++b) {
            // A row with too few fields is no error: value() gives a default element past the end,
            // and a field that leFloat rejects leaves the band at 0.
            double v = 0;
            if (IniFile::leFloat(l.Campos.value(3 + b), &v))
                ultimas[k].Valor[size_t(b)] = float(v);
        }
    }
    return ultimas;
}

// The set-up object of a frame object; none when its trend or its band set cannot be read.
std::optional<Json> medida(const Json& aba, const QString& pastaCanal, const TendenciasRetidas& retidas, int& estadoMedida)
{
    // The range is checked on the 64-bit number before it is narrowed to int. A missing key or a
    // number outside 0 to 100 drops the whole measurement.
    const auto inteiro = [&](const char* chave, int& out) {
        qint64 n = 0;
        const Json* v = membro(aba, chave);
        if (!v || !JsonDoc::asInteger(*v, &n) || n < 0 || n > 100)
            return false;
        out = int(n);
        return true;
    };
    int norma = 0, freq = 0, linhas = 0;
    if (!inteiro("Norma", norma) || !inteiro("FreqMax", freq) || !inteiro("NroPontos", linhas))
        return std::nullopt;
    const QString setup = NomeSetup(norma, freq, linhas);
    if (setup.isEmpty() || pastaCanal.isEmpty())
        return std::nullopt;
    // pastaCanal must end in a separator, as none is added. A set-up named "X" gives "X/X.HST9"
    // below the channel's folder.
    const QString nome = pastaCanal + setup + QLatin1Char('/') + setup + QStringLiteral(".HST9");
    JsonDoc tendencia;
    // A trend the caller holds in memory goes before the file, which is then not read at all. An
    // empty retidas function counts as holding none.
    if (std::optional<Json> retida = retidas ? retidas(nome) : std::nullopt)
        tendencia.root() = std::move(*retida);
    else if (CarregaTendencia(nome, tendencia) != TEstadoTendencia::Lido)
        return std::nullopt;
    const std::optional<TBandasTendencia> bandas = leBandas(tendencia);
    if (!bandas)
        return std::nullopt;

    Json m = Json::object();
    m["Norma_da_Medida"] = jsonTexto(setup);
    Json datas = Json::array();
    const std::array<TLinhaStatus, NLinhas> ultimas = ultimasLinhas(tendencia);
    for (size_t k = 0; k < ultimas.size(); ++k) {
        const TLinhaStatus& s = ultimas[k];
        Json linha = Json::object();
        linha["Data"] = s.Data;
        // A filler row is still written, with an empty date text, so every measurement lists the
        // same number of rows.
        linha["Data_S"] = jsonTexto(s.Data == 0 ? QString() : DateTimeToStr(s.Data));
        int estado = SemAlarmeDefinido;
        Json lista = Json::array();
        for (size_t b = 0; b < size_t(NBandas); ++b) {
            const bool ativo = bandas->Ativo[b];
            // Bands 0 and 1 are listed even when inactive; the others appear just when active.
            if (b > 1 && !ativo)
                continue;
            int estadoBanda = SemAlarmeDefinido;
            if (ativo) {
                // The higher level is tested first, and reaching a level counts as exceeding it.
                // With levels 4 and 7, a value of 7 is Inaceitavel, 4 is Atencao and 3.9 is
                // Satisfatorio. In the reverse order, 7 would stop at Atencao.
                const float v = s.Valor[b];
                if (v >= bandas->Nivel2[b])
                    estadoBanda = Inaceitavel;
                else if (v >= bandas->Nivel1[b])
                    estadoBanda = Atencao;
                else
                    estadoBanda = Satisfatorio;
                estado = std::max(estado, estadoBanda);
            }
            Json banda = Json::object();
            banda["Nome_da_Banda"] = jsonTexto(bandas->Nome[b]);
            banda["Valor"] = jsonTexto(FormataValor(s.Valor[b]));
            // An inactive band shows 0 for its levels, whatever the trend document holds, and does
            // not affect the row's state.
            banda["Alarme_1"] = jsonTexto(FormataValor(ativo ? bandas->Nivel1[b] : 0.0f));
            banda["Alarme_2"] = jsonTexto(FormataValor(ativo ? bandas->Nivel2[b] : 0.0f));
            banda["Estado"] = jsonTexto(TextoEstado(estadoBanda));
            lista.push_back(std::move(banda));
        }
        linha["Estado da Data"] = jsonTexto(TextoEstado(estado));
        linha["Bandas"] = std::move(lista);
        datas.push_back(std::move(linha));
        // The newest row alone decides the measurement: an alarm in an older row stays visible
        // there but no longer raises the channel.
        if (k == 0)
            estadoMedida = estado;
    }
    m["Estado_da_Medida"] = jsonTexto(TextoEstado(estadoMedida));
    m["Data"] = std::move(datas);
    return m;
}

} // namespace

// These texts go into the file without tr_, so they do not change with the interface language. Any
// number other than the three cases gives the last text.
QString TextoEstado(int estado)
{
    switch (estado) {
    case Satisfatorio: return QStringLiteral("Satisfatório");
    case Atencao: return QStringLiteral("ATENÇÃO");
    case Inaceitavel: return QStringLiteral("Inaceitável");
    default: return QStringLiteral("Sem Alarme Definido");
    }
}

// Both folders are stored cleaned; a blank one becomes empty, which NomeArquivoAlarmes and
// Transf_Json take as nothing to do.
TDashBoard::TDashBoard(const QString& diretorioBase, const QString& diretorioDashBoard)
    : m_base(limpo(diretorioBase)), m_dashBoard(limpo(diretorioDashBoard))
{
}

QString TDashBoard::NomeArquivoAlarmes(const QString& nomeConfig) const
{
    if (m_dashBoard.isEmpty() || m_base.isEmpty())
        return QString();
    const QString rel = caminhoRelativo(m_base, nomeConfig);
    if (rel.isEmpty())
        return QString();
    // Repeats the configuration's place below the base folder: with base "/dados" and dashboard
    // "/painel", "/dados/A/m1.CFG9" gives "/painel/A/m1.json". completeBaseName drops the last
    // suffix alone, so "m.1.CFG9" becomes "m.1.json" and does not collide with "m.json".
    const QFileInfo fi(QDir::cleanPath(m_dashBoard + QLatin1Char('/') + QString(rel).replace(QLatin1Char('\\'), QLatin1Char('/'))));
    return fi.path() + QLatin1Char('/') + fi.completeBaseName() + QStringLiteral(".json");
}

std::optional<Json> TDashBoard::MontaStatus(const QString& nomeConfig, QString* erro, bool* ilegivel,
                                            const std::function<void()>& entreTendencias,
                                            const TendenciasRetidas& retidas) const
{
    // Cleared first, so a configuration outside the base folder is not reported as unreadable.
    if (ilegivel)
        *ilegivel = false;
    const QString rel = caminhoRelativo(m_base, nomeConfig);
    if (rel.isEmpty()) {
        if (erro)
            *erro = QDir::toNativeSeparators(nomeConfig);
        return std::nullopt;
    }
    JsonDoc config;
    QString porque;
    if (!config.load(nomeConfig, &porque) || !config.root().is_object()) {
        if (erro)
            *erro = porque.isEmpty() ? QDir::toNativeSeparators(nomeConfig) : porque;
        // Separates a damaged file from a missing one: the flag is set just when the file exists,
        // and GeraJSON shows its "corrupted" message on that alone.
        if (ilegivel)
            *ilegivel = QFileInfo::exists(nomeConfig);
        return std::nullopt;
    }

    const QString pastaConfig = QFileInfo(nomeConfig).absolutePath();
    // The relative path separates with '\': "A\B\m1.CFG9" gives "A\B\", and a configuration
    // directly in the base folder gives an empty text.
    const qsizetype barra = rel.lastIndexOf(QLatin1Char('\\'));
    Json raiz = Json::object();
    raiz["Nome_da_Configuração"] = jsonTexto(barra < 0 ? QString() : rel.left(barra + 1));
    int estadoConfig = SemAlarmeDefinido;
    Json canais = Json::array();
    const Json* lista = membro(config.root(), "Canais");
    // Gives the loop something to refer to when "Canais" is missing or no array; the document is
    // then written with an empty channel list.
    static const Json nenhum = Json::array();
    for (const Json& canal : (lista && lista->is_array()) ? *lista : nenhum) {
        // A channel that is no object ends the list; what was gathered is written.
        if (!canal.is_object())
            break;
        Json c = Json::object();
        const auto texto = [&](const char* chave) {
            const Json* v = membro(canal, chave);
            return v ? JsonDoc::asString(*v) : QString();
        };
        const QString nome = texto("Nome");
        c["Numero_do_Canal"] = jsonTexto(texto("Nr_Canal"));
        c["Nome_do_Canal"] = jsonTexto(nome);
        int estadoCanal = SemAlarmeDefinido;
        Json medidas = Json::array();
        const QString pastaCanal = PastaDoCanal(pastaConfig, m_base, nome);
        if (const Json* abas = membro(canal, "Abas"); abas && abas->is_array())
            for (const Json& aba : *abas) {
                // Starts anew for each frame object. medida sets it on success, and a measurement
                // that cannot be read is left out without affecting the channel's state.
                int estado = SemAlarmeDefinido;
                if (std::optional<Json> m = medida(aba, pastaCanal, retidas, estado)) {
                    medidas.push_back(std::move(*m));
                    estadoCanal = std::max(estadoCanal, estado);
                }
                // Called after every frame object, including those left out, so the caller regains
                // control between two trend reads.
                if (entreTendencias)
                    entreTendencias();
            }
        c["Estado_do_Canal"] = jsonTexto(TextoEstado(estadoCanal));
        c["Medidas"] = std::move(medidas);
        canais.push_back(std::move(c));
        estadoConfig = std::max(estadoConfig, estadoCanal);
    }
    raiz["Estado_da_Configuração"] = jsonTexto(TextoEstado(estadoConfig));
    raiz["Canais"] = std::move(canais);
    return raiz;
}

// Returns false without a message when no target path exists or the configuration is missing; a
// damaged configuration or a failed write is reported.
bool TDashBoard::GeraJSON(const QString& Nome_Config, const std::function<void()>& entreTendencias,
                          const TendenciasRetidas& retidas) const
{
    const QString nome = NomeArquivoAlarmes(Nome_Config);
    if (nome.isEmpty())
        return false;
    QString erro;
    bool ilegivel = false;
    const std::optional<Json> status = MontaStatus(Nome_Config, &erro, &ilegivel, entreTendencias, retidas);
    if (!status) {
        if (ilegivel)
            My_Message(tr_("Arquivo Corrompido") + QLatin1Char('\n') + erro);
        return false;
    }
    // The folder is made first because the dashboard tree may not have it yet. erro is still empty
    // here, as MontaStatus fills it just on failure, so a failed mkpath gets the general message
    // and a failed save can give its own.
    if (!QDir().mkpath(QFileInfo(nome).absolutePath()) || !JsonDoc(*status).save(nome, &erro)) {
        My_Message(erro.isEmpty() ? tr_("Não foi possível salvar o arquivo") + QLatin1Char(' ') + QDir::toNativeSeparators(nome)
                                  : erro);
        return false;
    }
    return true;
}

// Returns the number of documents moved; those that stay behind are not reported.
int TDashBoard::Transf_Json(const QString& Dir) const
{
    if (m_dashBoard.isEmpty() || m_base.isEmpty())
        return 0;
    // Listed first: the moves change the tree being walked.
    QStringList documentos;
    for (const QString& p : percorreArvore(Dir)) {
        const QFileInfo fi(p);
        // Command.json is the file of the external commands and must stay where it is polled.
        // Files already inside the dashboard folder are skipped too, since that folder may lie
        // below Dir.
        if (fi.isSymLink() || !fi.isFile() || fi.suffix().compare(QLatin1String("json"), Qt::CaseInsensitive) != 0
            || fi.fileName().compare(QLatin1String("Command.json"), Qt::CaseInsensitive) == 0
            || dentroDe(m_dashBoard, p, true))
            continue;
        // Only a configuration's status document: beside a ".CFG9" of the same name.
        const QFileInfoList vizinhos = QDir(fi.absolutePath()).entryInfoList(QDir::Files);
        // The base name is compared with case and the suffix without: "m1.json" belongs to
        // "m1.cfg9" but not to "M1.CFG9".
        const bool temConfig = std::any_of(vizinhos.begin(), vizinhos.end(), [&](const QFileInfo& v) {
            return v.completeBaseName() == fi.completeBaseName()
                   && v.suffix().compare(QLatin1String("CFG9"), Qt::CaseInsensitive) == 0;
        });
        if (temConfig)
            documentos << p;
    }
    int movidos = 0;
    for (const QString& p : documentos) {
        // A document outside the base folder has no matching place in the dashboard tree and stays
        // where it is.
        const QString rel = caminhoRelativo(m_base, p);
        if (rel.isEmpty())
            continue;
        // A failing move (the place taken, a folder that cannot be made) leaves the file.
        if (MoveSemSubstituir(p, m_dashBoard + QLatin1Char('/') + QString(rel).replace(QLatin1Char('\\'), QLatin1Char('/'))))
            ++movidos;
    }
    return movidos;
}

} // namespace koru
