// The configuration jobs: trend rebuild, dashboard rewrite and the ODS tables.
#include "files/TarefasConfig.h"

#include "core/Geral.h"
#include "core/NomeSetup.h"
#include "files/PercursoPastas.h"
#include "files/TabelasODS.h"
#include "frame/DocumentoTendencia.h"
#include "frame/FrameSinal.h"
#include "frame/ICanal.h"
#include "platform/JsonDoc.h"
#include "platform/SafePath.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace koru {

namespace {

const QString ExtensaoConfig = QStringLiteral(".CFG9");

// A job given no Continua callback runs to its end.
bool continua(const TAcompanhamentoConfigs& a) { return !a.Continua || a.Continua(); }

// Opens a configuration for its turn; a refusal is listed and the job goes on.
bool abre(IConfigsTarefa& p, const QString& config, const TAcompanhamentoConfigs& a, TResultadoConfigs& r)
{
    // Config is called before the opening is tried, so a refused configuration is announced too.
    // Configs counts only those that opened, and the caller must skip the configuration on false.
    const QString rel = RelativoBase(p.DiretorioBase(), config);
    if (a.Config)
        a.Config(rel);
    QString motivo;
    if (!p.AbreConfig(config, &motivo)) {
        r.Recusadas << (motivo.isEmpty() ? rel : rel + QStringLiteral(": ") + motivo);
        return false;
    }
    ++r.Configs;
    if (a.Eventos)
        a.Eventos();
    return true;
}

// The trend documents of a configuration's tabs with their kinds, from its document.
struct TTendenciaAba {
    // Full path of the tab's ".HST9" document, not a display name.
    QString Nome;
    int Norma = 0;
};

// Reads the configuration file itself, so no window has to open it. A file that does not load, or
// has no "Canais" list, gives an empty result rather than an error.
std::vector<TTendenciaAba> tendenciasDaConfig(const QString& base, const QString& config)
{
    std::vector<TTendenciaAba> abas;
    JsonDoc doc;
    if (!doc.load(config))
        return abas;
    const Json* canais = membro(doc.root(), "Canais");
    if (!canais || !canais->is_array())
        return abas;
    const QString pastaConfig = QFileInfo(config).absolutePath();
    for (const Json& canal : *canais) {
        const Json* nome = membro(canal, "Nome");
        const Json* lista = membro(canal, "Abas");
        // A channel without a name gets an empty folder and is skipped just below, like one whose
        // "Abas" is not a list.
        const QString pastaCanal = nome ? PastaDoCanal(pastaConfig, base, JsonDoc::asString(*nome)) : QString();
        if (pastaCanal.isEmpty() || !lista || !lista->is_array())
            continue;
        for (const Json& aba : *lista) {
            qint64 norma = -1, freq = -1, linhas = -1;
            const Json *n = membro(aba, "Norma"), *f = membro(aba, "FreqMax"), *l = membro(aba, "NroPontos");
            // All three numbers take part in the set-up name, so a tab lacking one, or holding a
            // non-integer, is passed over.
            if (!n || !f || !l || !JsonDoc::asInteger(*n, &norma) || !JsonDoc::asInteger(*f, &freq)
                || !JsonDoc::asInteger(*l, &linhas))
                continue;
            const QString setup = NomeSetup(int(norma), int(freq), int(linhas));
            // The set-up name serves as both folder and file: a set-up S gives pastaCanal +
            // "S/S.HST9". It is appended directly, so pastaCanal has to end in a separator.
            if (!setup.isEmpty())
                abas.push_back({pastaCanal + setup + QLatin1Char('/') + setup + QStringLiteral(".HST9"), int(norma)});
        }
    }
    return abas;
}

} // namespace

QStringList ConfigsDaArvore(const QString& item)
{
    const QFileInfo info(item);
    // A single file of another kind gives an empty list, and the jobs then simply have nothing to
    // do.
    if (info.isFile())
        return TemExtensao(item, ExtensaoConfig) ? QStringList{info.absoluteFilePath()} : QStringList{};
    QStringList configs;
    for (const TPastaArquivos& p : PastasDaArvore(item))
        for (const QString& arquivo : p.Arquivos)
            if (TemExtensao(arquivo, ExtensaoConfig))
                configs << arquivo;
    return configs;
}

bool TOpcoesRefaz::Trata(int norma) const
{
    // Outside the CSV job the three kind flags are ignored, so clearing one there has no effect.
    if (!CSV)
        return true;
    switch (norma) {
    case 0: return Envelope;
    case 1: return Aceleracao;
    case 2: return Velocidade;
    // Kinds without a flag of their own are handled in the CSV job as well.
    default: return true;
    }
}

// Changes nothing on disk. It applies the same Trata filter as RefazHistoricoConfigs, so tabs the
// rebuild would pass over are not counted.
int LinhasSemArquivo(const QString& base, const QStringList& configs, const TOpcoesRefaz& opcoes)
{
    int n = 0;
    for (const QString& config : configs)
        for (const TTendenciaAba& aba : tendenciasDaConfig(base, config)) {
            if (!opcoes.Trata(aba.Norma))
                continue;
            JsonDoc doc;
            // A trend that is missing or unreadable has no rows to count.
            if (CarregaTendencia(aba.Nome, doc) != TEstadoTendencia::Lido)
                continue;
            // Measurements lie in the same folder as the trend document, under a name made from
            // the row's date.
            const QString pasta = QFileInfo(aba.Nome).path() + QLatin1Char('/');
            for (const TLinhaDocumento& l : LinhasTendencia(doc, "Data"))
                if (!QFileInfo::exists(pasta + NomeArquivoDaData(l.Data) + QStringLiteral(".KORU8")))
                    ++n;
        }
    return n;
}

TResultadoConfigs RefazHistoricoConfigs(IConfigsTarefa& p, const QStringList& configs, const TOpcoesRefaz& opcoes,
                                        const TAcompanhamentoConfigs& a)
{
    TResultadoConfigs r;
    for (const QString& config : configs) {
        // Asked only between configurations: one that has been started goes through all its tabs
        // and its status file before the job can stop.
        if (!continua(a)) {
            r.Interrompido = true;
            break;
        }
        // A refused configuration gets no status rewrite either, since GeraJSON is further down
        // the loop.
        if (!abre(p, config, a, r))
            continue;
        for (int j = 0; j < p.QuantidadeJanelas(); ++j) {
            const std::vector<TFrameSinal*> frames = p.FramesJanela(j);
            for (size_t k = 0; k < frames.size(); ++k) {
                TFrameSinal* f = frames[k];
                // The frame's position in the list is its tab number. The tab is shown before the
                // kind is checked, so tabs that are then skipped are shown too.
                f->Canal().MostraAba(int(k));
                if (a.Eventos)
                    a.Eventos();
                if (!opcoes.Trata(f->Norma.Index))
                    continue;
                // Set just before the rebuild, as the frame itself writes the CSV files. Both
                // flags stay false outside the CSV job, whatever Tempo and Espectro say.
                f->Gera_CSV_T = opcoes.CSV && opcoes.Tempo;
                f->Gera_CSV_F = opcoes.CSV && opcoes.Espectro;
                bool ok = false;
                try {
                    // The rebuild starts only once the trend is backed up (or needs no backup);
                    // the recompute saves the trend and shows the newest row.
                    ok = f->BtnLimpaHistoricoClick() && f->RefazHistorico() && f->BtnRefazTendenciaClick();
                } catch (...) {
                    // An exception counts as a failure of this tab alone, and the remaining tabs
                    // and configurations still run.
                    ok = false;
                }
                // Cleared on success, failure and exception alike, so that the frame's later
                // recomputations write no CSV files.
                f->Gera_CSV_T = f->Gera_CSV_F = false;
                if (ok)
                    ++r.Abas;
                else
                    r.Falhas << RelativoBase(p.DiretorioBase(), f->NomeHistorico);
            }
        }
        // Comes after the last tab so that the status is written from the rebuilt trends. It runs
        // even when some tabs failed.
        p.GeraJSON(config);
    }
    return r;
}

// Does not open the configurations: GeraJSON is given the path alone. It returns no result, so
// Configs counts the calls made, and Recusadas and Falhas stay empty.
TResultadoConfigs RefazDashboardPasta(IConfigsTarefa& p, const QString& pasta, const TAcompanhamentoConfigs& a)
{
    TResultadoConfigs r;
    for (const QString& config : ConfigsDaArvore(pasta)) {
        if (!continua(a)) {
            r.Interrompido = true;
            break;
        }
        if (a.Config)
            a.Config(RelativoBase(p.DiretorioBase(), config));
        p.GeraJSON(config);
        ++r.Configs;
    }
    return r;
}

TResultadoConfigs ColetaODS(IConfigsTarefa& p, const QString& pasta, TTabelasODS& tabelas, const TAcompanhamentoConfigs& a)
{
    TResultadoConfigs r;
    // Lists this folder only, without descending. The name order fixes the column order of the
    // tables, and the first configuration added supplies their marks and sample interval.
    const QFileInfoList configs =
        QDir(pasta).entryInfoList({QStringLiteral("*")}, QDir::Files | QDir::NoSymLinks | QDir::Hidden, QDir::Name);
    for (const QFileInfo& info : configs) {
        // Filtered before Continua is asked, so other files in the folder cause no stop checks.
        if (!TemExtensao(info.fileName(), ExtensaoConfig))
            continue;
        if (!continua(a)) {
            r.Interrompido = true;
            break;
        }
        if (!abre(p, info.absoluteFilePath(), a, r))
            continue;
        // Window 0 is asked for only when there is one.
        const std::vector<TFrameSinal*> frames = p.QuantidadeJanelas() > 0 ? p.FramesJanela(0) : std::vector<TFrameSinal*>{};
        if (frames.empty()) {
            // This configuration was already counted in Configs by abre, so it appears in both
            // results.
            r.Falhas << RelativoBase(p.DiretorioBase(), info.absoluteFilePath());
            continue;
        }
        TFrameSinal& f = *frames.front();
        // The newest measurement of the first tab.
        f.SelecionaCelulaTendencia(LinhaDadosTendencia, f.TabTendencia.Col);
        // Signal, interval and pulses are read from the frame's current state, so the newest row
        // has to be selected before this call.
        tabelas.Adiciona(f.Canal().EditNomeCanal(), f.Dados.Sinal, f.Adquirido.Taqu, f.Tabela_K0);
        if (a.Eventos)
            a.Eventos();
    }
    // The last check: a job stopped while the last configuration was read writes nothing.
    if (!r.Interrompido && !continua(a))
        r.Interrompido = true;
    return r;
}

} // namespace koru
