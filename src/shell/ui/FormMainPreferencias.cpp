// The main window's preferences window (with the login of the inspection users) and the
// dashboard status documents of its configurations.
#include "shell/ui/FormMain.h"

#include "platform/SafePath.h"
#include "shell/DashBoard.h"
#include "shell/ui/FrmPreferencias.h"
#include "shell/ui/PainelDirBase.h"
#include "shell/ui/PainelUsuarios.h"

#include <QFileInfo>

namespace koru {

void TFormMain::criaPreferencias(const QString& classe)
{
    const QString pastaConfiguracoes = EnderIniKoru.isEmpty() ? QString() : QFileInfo(EnderIniKoru).path();
    FrmPreferencias = new TFrmPreferencias(*Prefs, pastaConfiguracoes, this);
    FrmPreferencias->setObjectName(classe);
    FrmPreferencias->Acoes.SalvaPreferencias = [this] { return SalvaPreferencias(); };
    FrmPreferencias->Acoes.MostraFiguraFundo = [this] { MostraFiguraFundo(); };
    FrmPreferencias->Acoes.PastaInicialFigura = [this] { return PanelDirBaseDrop->pastaSelecionada(); };
    FrmPreferencias->Acoes.CriaArqCommand = [this] { return CriaArqCommandClick(); };
    // The login stands on the preferences window; the users are those of the base folder.
    PainelLogin = new PainelUsuarios(*Usuarios);
    FrmPreferencias->PoePainelUsuarios(PainelLogin);
    TJanelaFerramenta f(FrmPreferencias);
    f.Retraduz = [w = FrmPreferencias] { w->traduz(); };
    Ferramentas[classe] = f;
    SetIniPreferencias();
    carregaUsuarios();
}

void TFormMain::GeraJSON(const QString& Nome_Config)
{
    TDashBoard(m_diretorioBase, DiretorioDashBoard).GeraJSON(Nome_Config);
}

void TFormMain::GeraJSON(const std::function<void()>& entreTendencias, const TendenciasRetidas& retidas)
{
    TDashBoard(m_diretorioBase, DiretorioDashBoard).GeraJSON(NomeConfig(), entreTendencias, retidas);
}

void TFormMain::DirectoryEditDashBoardChange(const QString& texto)
{
    const QString novo = ComBarra(texto);
    // Status documents were kept beside the configurations while the dashboard folder was the
    // base folder itself.
    if (!DiretorioDashBoard.isEmpty() && mesmoCaminho(DiretorioDashBoard, m_diretorioBase) && !novo.trimmed().isEmpty()
        && !mesmoCaminho(novo, DiretorioDashBoard) && QFileInfo(novo).isDir())
        TDashBoard(m_diretorioBase, novo).Transf_Json(m_diretorioBase);
    DiretorioDashBoard = novo;
    SalvaDirResumo();
}

} // namespace koru
