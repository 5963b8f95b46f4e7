// The files window's jobs over configurations, each running while its button stays down: the
// spectrum and waveform CSV files of the chosen configuration with the history CSV export, the
// trend rebuild of a folder's tree, the ODS tables of a folder's configurations and the rewrite
// of the dashboard status files. They open configuration after configuration in the main
// window and let its events through between items; outside requests wait for their end.
#include "files/ui/FrmArquivos.h"

#include "files/HistoricoCSV.h"
#include "files/PercursoPastas.h"
#include "files/TabelasODS.h"
#include "files/TarefasConfig.h"
#include "files/ui/IPrincipalArquivos.h"
#include "files/ui/SeguraTarefa.h"
#include "platform/Messages.h"
#include "platform/SafePath.h"
#include "platform/Translate.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QToolButton>

namespace koru {

namespace {

// The warnings of an open (a document that cannot be read, values out of range) kept for the
// status pane instead of boxes; questions and notices go on to the service installed.
class AvisosGuardados final : public MessageService {
public:
    AvisosGuardados() : m_anterior(messages()) { installMessageService(this); }
    ~AvisosGuardados() override { installMessageService(&m_anterior); }
    AvisosGuardados(const AvisosGuardados&) = delete;
    AvisosGuardados& operator=(const AvisosGuardados&) = delete;

    void warning(const QString& text) override { Avisos << text; }
    Resposta question(const QString& text, bool withCancel, const QString& caption) override
    {
        return m_anterior.question(text, withCancel, caption);
    }
    void notice(const QString& text) override { m_anterior.notice(text); }
    std::optional<QString> input(const QString& caption, const QString& prompt, const QString& value) override
    {
        return m_anterior.input(caption, prompt, value);
    }

    QStringList Avisos;

private:
    MessageService& m_anterior;
};

QString primeiraLinha(const QString& texto) { return texto.section(QLatin1Char('\n'), 0, 0).trimmed(); }

// The main window as the configuration jobs see it. Each configuration is opened marked as
// being opened, and stays marked while the job works on its tabs (the channel windows send no
// sensor command meanwhile); the mark goes with the job.
class ConfigsDaJanela final : public IConfigsTarefa {
public:
    ConfigsDaJanela(IPrincipalArquivos& p, std::function<void(const QString&)> aviso) : m_p(p), m_aviso(std::move(aviso)) {}
    ~ConfigsDaJanela() override
    {
        if (m_marcou)
            m_p.SetAbrindoConfig(false);
    }
    ConfigsDaJanela(const ConfigsDaJanela&) = delete;
    ConfigsDaJanela& operator=(const ConfigsDaJanela&) = delete;

    QString DiretorioBase() const override { return m_p.DiretorioBase(); }
    bool AbreConfig(const QString& caminho, QString* motivo) override
    {
        m_marcou = true;
        m_p.SetAbrindoConfig(true);
        AvisosGuardados avisos;
        const bool aberta = m_p.AbreConfig(caminho, motivo);
        // The open takes its own mark off when it returns.
        m_p.SetAbrindoConfig(true);
        if (!aberta && motivo && motivo->isEmpty() && !avisos.Avisos.isEmpty())
            *motivo = avisos.Avisos.first();
        if (motivo)
            *motivo = primeiraLinha(*motivo);
        const QString rel = RelativoBase(m_p.DiretorioBase(), caminho);
        if (!aberta)
            m_aviso(motivo && !motivo->isEmpty() ? rel + QStringLiteral(": ") + *motivo : rel);
        else if (!avisos.Avisos.isEmpty())
            m_aviso(rel + QStringLiteral(": ") + primeiraLinha(avisos.Avisos.last()));
        return aberta;
    }
    void GeraJSON(const QString& config) override { m_p.GeraJSON(config); }
    int QuantidadeJanelas() const override { return m_p.QuantidadeJanelas(); }
    std::vector<TFrameSinal*> FramesJanela(int janela) const override { return m_p.FramesJanela(janela); }

private:
    IPrincipalArquivos& m_p;
    std::function<void(const QString&)> m_aviso;
    bool m_marcou = false;
};

} // namespace

QString TFrmArquivos::pastaDasTarefas()
{
    const QString pasta = m_pastaArvore.isEmpty() ? QDir::cleanPath(m_base) : m_pastaArvore;
    if (m_base.trimmed().isEmpty() || !dentroDe(m_base, pasta, true) || !QFileInfo(pasta).isDir()) {
        My_Message(tr_("Defina um Diretório de Dados"));
        return {};
    }
    return pasta;
}

TOpcoesRefaz TFrmArquivos::opcoesRefaz(bool csv) const
{
    TOpcoesRefaz o;
    o.CSV = csv;
    o.Velocidade = chk_CSV_Vel->isChecked();
    o.Aceleracao = chk_CSV_Ace->isChecked();
    o.Envelope = chk_CSV_Env->isChecked();
    o.Tempo = chk_Tempo_CSV->isChecked();
    o.Espectro = chk_Espec_CSV->isChecked();
    return o;
}

bool TFrmArquivos::confirmaTrocaConfig(const std::function<bool()>& salva)
{
    // Opening another configuration drops the open one's unsaved changes.
    if (m_p.QuantidadeJanelas() > 0 && m_p.MudouConfig()) {
        switch (messages().question(tr_("Salvar as Alterações") + QLatin1Char('?'), true)) {
        case Resposta::Sim:
            // Changes that were not saved (a dialog cancelled, a failed save) are not given up.
            if (!salva())
                return false;
            break;
        case Resposta::Nao: break;
        default: return false;
        }
    }
    return true;
}

bool TFrmArquivos::preparaAbertura(const QStringList& refazer, bool csv)
{
    if (!confirmaTrocaConfig([this] { return m_p.SalvaConfig(); }))
        return false;
    // The rebuild reads the trend from the measurement files: rows whose file a backup or a
    // clean-up moved away are lost.
    const int perdidas = refazer.isEmpty() ? 0 : LinhasSemArquivo(m_base, refazer, opcoesRefaz(csv));
    if (perdidas > 0
        && messages().question(tr_("Linhas do histórico sem o seu arquivo de medição (movido por um backup ou uma limpeza):")
                               + QLatin1Char(' ') + QString::number(perdidas) + QLatin1Char('\r')
                               + tr_("Refazer o histórico apaga essas linhas; o histórico atual fica numa cópia de segurança. Continuar?"))
               != Resposta::Sim)
        return false;
    return true;
}

TResultadoConfigs TFrmArquivos::rodaConfigs(QAbstractButton* botao,
                                            const std::function<TResultadoConfigs(IConfigsTarefa&, const TAcompanhamentoConfigs&)>& job)
{
    StatusPaneArquivo->clear();
    StatusPaneErro->clear();
    StatusPaneErro->setToolTip(QString());
    ConfigsDaJanela p(m_p, [this](const QString& aviso) {
        StatusPaneErro->setText(aviso);
        StatusPaneErro->setToolTip(aviso);
    });
    TAcompanhamentoConfigs a;
    a.Config = [this](const QString& rel) { StatusPaneArquivo->setText(rel); };
    // Between configurations the user may put the button up (the job stops there); between a
    // configuration's tabs, whose frames the job holds, the window only repaints.
    a.Continua = [botao] {
        QApplication::processEvents();
        return botao->isChecked();
    };
    a.Eventos = [] { QApplication::processEvents(QEventLoop::ExcludeUserInputEvents); };
    return job(p, a);
}

void TFrmArquivos::fimTarefa(QAbstractButton* botao, bool interrompida, const QStringList& deixados, const QStringList& falhas)
{
    StatusPaneArquivo->setText(interrompida ? tr_("Interrompido") : tr_("Pronto"));
    mostraListas(botao->text(), deixados, falhas);
}

// ---- Spectrum and waveform CSV files, history CSV export --------------------------------------------

void TFrmArquivos::btn_Gera_CSVClick()
{
    // Released: the running job stops at its next configuration.
    if (!btn_Gera_CSVBtn->isChecked())
        return;
    // Down until both steps ran.
    auto solta = qScopeGuard([this] { btn_Gera_CSVBtn->setChecked(false); });
    const QString pasta = pastaDasTarefas();
    if (pasta.isEmpty())
        return;
    const bool arquivos = chk_Espec_CSV->isChecked() || chk_Tempo_CSV->isChecked();
    QStringList configs;
    if (arquivos) {
        // The configuration (or a folder of them) selected in the list.
        if (!m_itemLista.isEmpty() && dentroDe(m_base, m_itemLista))
            configs = ConfigsDaArvore(m_itemLista);
        if (configs.isEmpty()) {
            My_Message(tr_("Selecione uma Configuração"));
            return;
        }
        if (!chk_CSV_Vel->isChecked() && !chk_CSV_Ace->isChecked() && !chk_CSV_Env->isChecked()) {
            My_Message(tr_("Selecione pelo menos uma Unidade"));
            return;
        }
    }
    if (!podeComecar() || (arquivos && !preparaAbertura(configs, true)))
        return;
    SeguraTarefa segura(m_p, m_tarefa);
    TResultadoConfigs r;
    if (arquivos)
        r = rodaConfigs(btn_Gera_CSVBtn, [&](IConfigsTarefa& p, const TAcompanhamentoConfigs& a) {
            return RefazHistoricoConfigs(p, configs, opcoesRefaz(true), a);
        });
    TExportacaoCSV h;
    if (chk_Global_CSV->isChecked() && !r.Interrompido) {
        StatusPaneArquivo->setText(relativo(pasta));
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        h = ExportaPastaCSV(m_base, pasta, [this] { return btn_Gera_CSVBtn->isChecked(); });
    }
    fimTarefa(btn_Gera_CSVBtn, r.Interrompido || h.Interrompido, r.Recusadas, r.Falhas + h.Falhas);
}

// ---- Trend and dashboard rebuilds ---------------------------------------------------------------------

void TFrmArquivos::tlbtnRefazHistClick()
{
    // Released: the running job stops at its next configuration.
    if (!tlbtnRefazHistBtn->isChecked())
        return;
    auto solta = qScopeGuard([this] { tlbtnRefazHistBtn->setChecked(false); });
    for (QCheckBox* c : {chk_Global_CSV, chk_Espec_CSV, chk_Tempo_CSV})
        c->setChecked(false);
    const QString pasta = pastaDasTarefas();
    if (pasta.isEmpty() || !podeComecar())
        return;
    const QStringList configs = ConfigsDaArvore(pasta);
    if (!preparaAbertura(configs, false))
        return;
    SeguraTarefa segura(m_p, m_tarefa);
    const TResultadoConfigs r = rodaConfigs(tlbtnRefazHistBtn, [&](IConfigsTarefa& p, const TAcompanhamentoConfigs& a) {
        return RefazHistoricoConfigs(p, configs, opcoesRefaz(false), a);
    });
    fimTarefa(tlbtnRefazHistBtn, r.Interrompido, r.Recusadas, r.Falhas);
}

void TFrmArquivos::btn_RefazDashClick()
{
    if (!btn_RefazDash->isChecked())
        return;
    auto solta = qScopeGuard([this] { btn_RefazDash->setChecked(false); });
    const QString pasta = pastaDasTarefas();
    if (pasta.isEmpty() || !podeComecar())
        return;
    SeguraTarefa segura(m_p, m_tarefa);
    const TResultadoConfigs r = rodaConfigs(btn_RefazDash, [&](IConfigsTarefa& p, const TAcompanhamentoConfigs& a) {
        return RefazDashboardPasta(p, pasta, a);
    });
    fimTarefa(btn_RefazDash, r.Interrompido, {}, {});
}

// ---- ODS tables -----------------------------------------------------------------------------------------

void TFrmArquivos::btn_Gera_ODSClick()
{
    if (!btn_Gera_ODS->isChecked())
        return;
    auto solta = qScopeGuard([this] { btn_Gera_ODS->setChecked(false); });
    const QString pasta = pastaDasTarefas();
    if (pasta.isEmpty())
        return;
    const QString saida = NomeSaidaODS(m_base, DirectoryEditBase_ODS->text().trimmed(), pasta);
    if (saida.isEmpty()) {
        My_Message(tr_("Defina um Diretório de Dados"));
        return;
    }
    if (!podeComecar() || !preparaAbertura())
        return;
    SeguraTarefa segura(m_p, m_tarefa);
    TTabelasODS tabelas;
    const TResultadoConfigs r = rodaConfigs(btn_Gera_ODS, [&](IConfigsTarefa& p, const TAcompanhamentoConfigs& a) {
        return ColetaODS(p, pasta, tabelas, a);
    });
    // Stopped: nothing is written.
    if (r.Interrompido) {
        fimTarefa(btn_Gera_ODS, true, r.Recusadas, r.Falhas);
        return;
    }
    if (tabelas.Colunas() == 0) {
        StatusPaneArquivo->clear();
        My_Message(tr_("Nenhuma configuração da pasta foi lida") + QLatin1Char('\r') + relativo(pasta)
                   + (r.Recusadas.isEmpty() ? QString() : QLatin1Char('\r') + r.Recusadas.join(QLatin1Char('\r'))));
        return;
    }
    QString erro;
    if (!GravaTabelasODS(saida, tabelas, &erro)) {
        StatusPaneArquivo->clear();
        My_Message(tr_("Erro ao salvar arquivo") + QLatin1Char(' ') + QDir::toNativeSeparators(saida)
                   + (erro.isEmpty() ? QString() : QLatin1Char('\r') + erro));
        return;
    }
    if (!tabelas.SemVetor().isEmpty()) {
        const QString semVetor = tr_("Sem vetor 1x (menos de três pulsos):") + QLatin1Char(' ')
                                 + tabelas.SemVetor().join(QStringLiteral(", "));
        StatusPaneErro->setText(semVetor);
        StatusPaneErro->setToolTip(semVetor);
    }
    fimTarefa(btn_Gera_ODS, false, r.Recusadas, r.Falhas);
}

} // namespace koru
