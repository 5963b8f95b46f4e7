// The word-processor report window and what it reaches of the main window: the template and
// photo folders, the active tab's frame and charts, the hold on outside requests, the "Word"
// button; its point labels follow the active tab and the open configuration's folder, its lists
// are written at shutdown.
#include "shell/ui/FormMain.h"

#include "channel/ui/FrmCanal.h"
#include "files/ui/FrmWord.h"
#include "files/ui/IPrincipalWord.h"
#include "frame/ui/FrameSinalWidget.h"
#include "platform/Messages.h"
#include "shell/PortaoExterno.h"
#include "shell/ui/PainelDirBase.h"

#include <QDir>
#include <QFileInfo>
#include <QToolButton>

namespace koru {

class TFormMain::PrincipalWord final : public IPrincipalWord {
public:
    explicit PrincipalWord(TFormMain& m) : m_m(m) {}

    QString DirIniDocs() const override { return m_m.DirIniDocs; }
    void SetDirIniDocs(const QString& pasta) override { m_m.DirIniDocs = pasta; }
    QString DirIniFotos() const override { return m_m.DirIniFotos; }
    void SetDirIniFotos(const QString& pasta) override { m_m.DirIniFotos = pasta; }
    AbaWord AbaAtiva() const override
    {
        const TFrmCanal* j = m_m.Janela(m_m.IndexCanalAtivo);
        const TFrameSinalWidget* f = j ? j->Frame(m_m.IndexAbaAtiva) : nullptr;
        if (!f)
            return {};
        return {f, f->RChartFreq, f->RChartTempo, f->RChartTendencia};
    }
    void SeguraExternos(bool segura) override { m_fecho.segura(m_m.Portao, segura); }
    void SoltaBotaoWord() override { m_m.BtnRelatorioWord->setChecked(false); }

private:
    TFormMain& m_m;
    PortaoExterno::FechoComutavel m_fecho;
};

bool TFormMain::criaFerramentaWord(const QString& classe)
{
    if (classe != QLatin1String("TFrmWord"))
        return false;
    m_principalWord = std::make_unique<PrincipalWord>(*this);
    FrmWord = new TFrmWord(*m_principalWord, this);
    FrmWord->hide();
    if (!EnderIniKoru.isEmpty())
        FrmWord->CarregaListas(QFileInfo(EnderIniKoru).path());
    // The machine follows the configuration opened or saved (the caption changes with it) and,
    // before one is, the folder selected.
    connect(this, &QWidget::windowTitleChanged, FrmWord, [this] { mostraPontoWord(); });
    connect(PanelDirBaseDrop, &PainelDirBase::pastaEscolhida, FrmWord, [this] { mostraPontoWord(); });
    Vizinhos.gravaListasWord = [w = FrmWord](const QString& pasta) {
        QString erro;
        if (!w->GravaListas(pasta, &erro))
            My_Message(erro);
    };
    mostraPontoWord();
    TJanelaFerramenta f(FrmWord);
    f.Retraduz = [w = FrmWord] { w->Traduz(); };
    Ferramentas[classe] = f;
    return true;
}

void TFormMain::mostraPontoWord()
{
    if (!FrmWord)
        return;
    const TFrmCanal* j = Janela(IndexCanalAtivo);
    const TFrameSinalWidget* f = j ? j->Frame(IndexAbaAtiva) : nullptr;
    const QString config = NomeConfig();
    const QString maquina = config.isEmpty() ? QFileInfo(QDir::cleanPath(DiretorioDados())).fileName()
                                             : QFileInfo(config).absoluteDir().dirName();
    FrmWord->MostraPonto(maquina, j ? j->NomeCanal() : QString(), f ? f->Norma.Nome : QString());
}

} // namespace koru
