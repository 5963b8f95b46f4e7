// The main window's imports: a ".wave" file of a wireless sensor becomes the measurement of the
// first channel window through the acquisition with no collector, and a CSV file of waveforms
// becomes measuring points with their measurements, trends and configuration documents.
#include "shell/ui/FormMain.h"

#include "channel/ui/FrmCanal.h"
#include "frame/ui/FrameSinalWidget.h"
#include "platform/AtomicSave.h"
#include "platform/Messages.h"
#include "platform/SafePath.h"
#include "platform/Translate.h"
#include "shell/DocumentoConfig.h"
#include "shell/ImportaCSV.h"
#include "shell/ui/PainelDirBase.h"
#include "shell/ui/PainelImpWave.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

namespace koru {

// The channel window and the configuration documents as the CSV import reaches them: channel
// window 0 holds the point being imported.
class HostImportacaoCSV : public ImportacaoCSVHost {
public:
    explicit HostImportacaoCSV(TFormMain& m) : m(m) {}

    bool NovoPonto(const TValCSV& v) override
    {
        if (m.Canais.Vazio()) {
            m.NovaJanela();
            m.habilitaPorQuantidade();
            m.Gera_Menu_Canais();
            m.ladoALado(true);
        }
        TFrmCanal* j = m.Janela(0);
        if (!j)
            return false;
        // The point's folder is the data folder of its measurements.
        m.SetDiretorioDados(v.Caminho);
        if (!mesmoCaminho(m.DiretorioDados(), v.Caminho))
            return false;
        // The tabs go without questions; the first stays, with an empty trend.
        j->FecharTodosTabs = true;
        j->ConfirmaFechaAba = false;
        for (int a = j->NumeroAbas() - 1; a >= 1; --a)
            if (!j->FechaAba(a))
                return false;
        TFrameSinalWidget* f = j->Frame(0);
        if (!f)
            return false;
        f->Graficos().Limpa(TGrafico::Tendencia);
        for (TGrade* t : {&f->TabTendencia, &f->TabBode}) {
            const int dados = t == &f->TabTendencia ? LinhaDadosTendencia : LinhaDadosBode;
            t->SetRowCount(dados);
            t->SetRowCount(dados + 1);
        }
        f->PosicionaBarrasTendencia(LinhaDadosTendencia);
        // The point's trend document is read before its table is written over it.
        f->NomeHistoricoLido.clear();
        j->SetEditNomeCanal(v.Ponto);
        j->SetEditRPM(v.RPM);
        j->SetCaption(QDir::toNativeSeparators(QDir::cleanPath(QDir(m.DiretorioBase()).relativeFilePath(v.Caminho))));
        return true;
    }

    TFrameSinal* Aba(int aba) override
    {
        TFrmCanal* j = m.Janela(0);
        if (!j || aba < 0)
            return nullptr;
        while (j->NumeroAbas() <= aba)
            j->NovaAba();
        j->MostraAba(aba);
        return j->Frame(aba);
    }

    bool SalvaMedida(TFrameSinal& f) override
    {
        const bool salvo = f.ButtonSalvarSinalClick();
        f.AtualizaControles();
        m.Set_Caption(0, f.MyIndex);
        return salvo;
    }

    // The point's document, with each tab's trend document.
    bool SalvaConfig(const QString& nomeConfig) override
    {
        m.Canais.NomeConfig = nomeConfig;
        return m.Documento->SalvaConfig(nomeConfig, false);
    }

    bool processa() override
    {
        QApplication::processEvents();
        return m.Link->Stop;
    }

private:
    TFormMain& m;
};

void TFormMain::montaImportacoes()
{
    PanelImpWave = new PainelImpWave(this);
    PanelImpWave->move(100, 100);
    connect(PanelImpWave, &PainelImpWave::mudou, this, &TFormMain::FileNameEditWaveChange);
    connect(PanelImpWave->BtnImpWave, &QPushButton::clicked, this, [this] { BtnImpWaveClick(); });
    connect(PanelImpWave->BtnProcuraWave, &QToolButton::clicked, this, [this] {
        const QString atual = PanelImpWave->FileNameEditWave->text();
        const QString escolhido =
            MostraDialogo(Dialogo::ArquivoWave, atual.isEmpty() ? DiretorioDados() : QFileInfo(atual).path());
        if (!escolhido.isEmpty())
            PanelImpWave->FileNameEditWave->setText(QDir::toNativeSeparators(escolhido));
    });
    connect(PanelDirBaseDrop, &PainelDirBase::pastaEscolhida, this, [this] {
        if (PanelImpWave->isVisible())
            FileNameEditWaveChange();
    });
    MenuImportaWave->setEnabled(true);
    connect(MenuImportaWave, &QAction::triggered, this, &TFormMain::MenuImportaWaveClick);
    connect(ImportarCSVTempo, &QAction::triggered, this, &TFormMain::ImportarCSVTempoClick);
}

// ---- Wave import --------------------------------------------------------------------------------

void TFormMain::MenuImportaWaveClick()
{
    PainelImpWave& p = *PanelImpWave;
    p.AjustaTamanho();
    p.show();
    p.raise();
    FileNameEditWaveChange();
}

void TFormMain::FileNameEditWaveChange()
{
    PainelImpWave& p = *PanelImpWave;
    const QString dados = DiretorioDados();
    const bool naBase = dados.isEmpty() || mesmoCaminho(dados, m_diretorioBase);
    const bool temNome = !p.LbldEditPonto->text().isEmpty();
    const bool existe = QFileInfo(p.FileNameEditWave->text()).isFile();
    const bool pode = temNome && existe && !naBase;
    p.BtnImpWave->setEnabled(pode);
    if (naBase)
        p.StatusWaveErro->setText(tr_("Defina a Pasta de dados"));
    else if (!temNome)
        p.StatusWaveErro->setText(tr_("Defina um Nome"));
    else if (!existe)
        p.StatusWaveErro->setText(tr_("Verifique o caminho do arquivo."));
    else
        p.StatusWaveErro->clear();
    p.Pisca(!pode);
    if (pode)
        p.BtnImpWave->setFocus();
}

bool TFormMain::BtnImpWaveClick()
{
    PainelImpWave& p = *PanelImpWave;
    if (AlgumaJanelaOcupada()) {
        My_Message(tr_("O KORU está Adquirindo"));
        return false;
    }
    const QString ponto = p.LbldEditPonto->text().trimmed();
    const QString arquivo = p.FileNameEditWave->text();
    const QString recusa =
        VerificaEntradaWave(ponto, QFileInfo(arquivo).isFile(), p.X.sentido(), p.Y.sentido(), p.Z.sentido());
    if (!recusa.isEmpty()) {
        My_Message(recusa);
        return false;
    }
    // A file that cannot be opened is tried once more.
    QByteArray bytes;
    if (!leArquivoInteiro(arquivo, bytes)) {
        QApplication::processEvents();
        if (!leArquivoInteiro(arquivo, bytes)) {
            p.BtnImpWave->setEnabled(false);
            p.StatusWaveErro->setText(tr_("Verifique o caminho do arquivo."));
            p.Pisca(true);
            return false;
        }
    }
    p.StatusWaveErro->setText(QFileInfo(arquivo).fileName());
    p.Pisca(false);

    // The file and the points chosen are checked before any window changes.
    ArquivoWave w;
    QString erro;
    if (!LeArquivoWave(bytes, w, &erro)) {
        My_Message(erro);
        return false;
    }
    for (auto [eixo, reduzido] : {std::pair{&p.X, w.XReduzido}, {&p.Y, w.YReduzido}, {&p.Z, w.ZReduzido}})
        eixo->setItemPontos(ItemPontosWave(eixo->itemPontos(), reduzido));
    const int itemZ = p.Z.itemPontos();
    erro = VerificaImportacaoWave(w, itemZ);
    if (!erro.isEmpty()) {
        My_Message(erro);
        return false;
    }

    // The other channel windows close as the user closes them (a configuration not saved is
    // offered for saving); one that stays open ends the import.
    for (int i = Canais.Quantidade() - 1; i >= 1; --i) {
        if (TFrmCanal* j = Janela(i))
            j->close();
        QApplication::processEvents();
    }
    if (Canais.Quantidade() > 1)
        return false;
    p.hide();

    const bool oldWaveAntes = m_oldWave;
    auto fim = qScopeGuard([this, oldWaveAntes] {
        m_importaWave = false;
        m_oldWave = oldWaveAntes;
    });
    m_oldWave = OldWave(w.Wave.SampleRate);
    if (Canais.Vazio())
        NovaJanela();
    TFrmCanal* j = Janela(0);
    if (!j)
        return false;
    j->SetEditNomeCanal(NomeCanalWave(ponto, p.Z.sentido()));
    // Acceleration and velocity tabs of the same samples, as the Z units ask.
    const bool acel = p.Z.Aceleracao->isChecked(), vel = p.Z.Velocidade->isChecked();
    const int abas = acel && vel ? 2 : 1;
    {
        const bool todos = j->FecharTodosTabs, confirma = j->ConfirmaFechaAba;
        j->FecharTodosTabs = true;
        j->ConfirmaFechaAba = false;
        while (j->NumeroAbas() > abas && j->FechaAba(j->PageControlCanal->currentIndex())) {
        }
        j->FecharTodosTabs = todos;
        j->ConfirmaFechaAba = confirma;
    }
    if (j->NumeroAbas() > abas)
        return false;
    while (j->NumeroAbas() < abas)
        j->NovaAba();
    for (int a = 0; a < abas; ++a) {
        TFrameSinalWidget* f = j->Frame(a);
        PreparaFrameWave(*f, w, itemZ, a == 0 && acel ? 1 : 2);
        f->BtnAtivo.Down = true;
        f->AtualizaControles();
        Set_Caption(0, a);
    }
    j->MostraAba(0);
    habilitaPorQuantidade();
    Gera_Menu_Canais();
    Organiza_Janelas();

    m_importaWave = true;
    BtnLerTodosCanais->setEnabled(true);
    return actAdquireExecute();
}

// ---- CSV import -----------------------------------------------------------------------------------

void TFormMain::ImportarCSVTempoClick()
{
    const QString arquivo = MostraDialogo(Dialogo::ImportarCSV, DiretorioDados());
    if (!arquivo.isEmpty())
        ImportaCSVTempoArquivo(arquivo);
}

bool TFormMain::fechaJanelasDoUsuario()
{
    for (int i = Canais.Quantidade() - 1; i >= 0; --i) {
        if (TFrmCanal* j = Janela(i))
            j->close();
        QApplication::processEvents();
    }
    TimerFormClose->stop();
    return Canais.Vazio();
}

bool TFormMain::ImportaCSVTempoArquivo(const QString& arquivo)
{
    ImportacaoCSV = ResultadoCSV{};
    if (AlgumaJanelaOcupada()) {
        My_Message(tr_("O KORU está Adquirindo"));
        return false;
    }
    // The windows open close as the user closes them; one that stays open ends the import
    // before it begins.
    if (!fechaJanelasDoUsuario())
        return false;
    // While it runs (events are processed after each line) nothing else reads, imports, opens
    // or saves a configuration, and the command file waits.
    HabilitaMenusConfig(false);
    const QList<QAction*> acoes{actAdquire, actMedirSalvar, actSalvarTodos, MenuImportaWave, ImportarCSVTempo};
    QList<bool> habilitadas;
    for (QAction* a : acoes) {
        habilitadas << a->isEnabled();
        a->setEnabled(false);
    }
    const bool comandoExt = TimerComandoExt->isActive();
    TimerComandoExt->stop();
    m_importandoCSV = true;
    auto libera = qScopeGuard([&] {
        m_importandoCSV = false;
        for (int i = 0; i < acoes.size(); ++i)
            acoes[i]->setEnabled(habilitadas[i]);
        HabilitaMenusConfig(true);
        if (comandoExt)
            TimerComandoExt->start();
    });
    Link->Stop = false;
    HostImportacaoCSV host(*this);
    QString erro;
    const bool lido = ImportaCSVTempo(arquivo, m_diretorioBase, host, ImportacaoCSV, &erro);
    Canais.NomeConfig.clear();
    Link->Stop = true;
    // The import's window holds nothing that is not saved: it closes without questions.
    FechaTodas();
    Canais.MudouConfig = false;
    if (!lido) {
        My_Message(erro);
        return false;
    }
    const QString fim = MensagemFimCSV(ImportacaoCSV);
    if (ImportacaoCSV.erros.isEmpty())
        messages().notice(fim);
    else
        My_Message(fim);
    return !ImportacaoCSV.parado;
}

} // namespace koru
