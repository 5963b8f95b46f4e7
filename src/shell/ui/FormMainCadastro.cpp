// The main window's machine record: the window of the selected data folder's record, its
// question at shutdown, and the history marks of every signal frame.
#include "shell/ui/FormMain.h"

#include "channel/ui/FrmCanal.h"
#include "frame/FrameSinal.h"
#include "routes/ui/FrmCadMaquina.h"
#include "shell/ui/PainelDirBase.h"

#include <QToolButton>

namespace koru {

bool TFormMain::criaFerramentaCadastro(const QString& classe)
{
    if (classe != QLatin1String("TFrmCadMaquina"))
        return false;
    auto* c = new TFrmCadMaquina(this);
    c->setObjectName(classe);
    c->hide();
    c->setBase(m_diretorioBase);
    c->setDashBoard(DiretorioDashBoard);
    c->Atualiza_Todos = [this] {
        for (IJanelaCanal* j : Canais.FCanal) {
            auto* canal = static_cast<TFrmCanal*>(j);
            for (int k = 0; k < canal->NumeroAbas(); ++k)
                if (TFrameSinal* f = canal->FrameAba(k))
                    f->Atualiza_Hist_Maquina();
        }
    };
    FrmCadMaquina = c;
    connect(c, &TFrmCadMaquina::Fechou, this, [this] { BtnCadastro->setChecked(false); });
    Vizinhos.cadastroAlterado = [c] { return c->Alterado(); };
    Vizinhos.salvaCadastro = [c] { return c->BtnSaveCadastroClick(); };
    connect(PanelDirBaseDrop, &PainelDirBase::pastaEscolhida, c, [this, c](const SelecaoPasta& s) {
        c->setBase(m_diretorioBase);
        c->setDashBoard(DiretorioDashBoard);
        if (s.NomeCadastro != c->NomeCadastro())
            c->Abre_Cadastro(s.NomeCadastro);
    });
    TJanelaFerramenta f(c);
    f.Retraduz = [c] { c->Traduz(); };
    Ferramentas[classe] = f;
    return true;
}

ICadastroMaquina* TFormMain::CadastroMaquina() { return FrmCadMaquina; }

bool TFormMain::CadastroAlterado() const { return Vizinhos.cadastroAlterado && Vizinhos.cadastroAlterado(); }

bool TFormMain::SalvaCadastro() { return !Vizinhos.salvaCadastro || Vizinhos.salvaCadastro(); }

} // namespace koru
