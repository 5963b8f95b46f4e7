// The files window and what it reaches of the main window: the base folder, the open
// configuration, the close-all, the hold on outside requests during its jobs, the dock panel;
// the route runner's view of it.
#include "shell/ui/FormMain.h"

#include "channel/ui/FrmCanal.h"
#include "files/ui/FrmArquivos.h"
#include "files/ui/IPrincipalArquivos.h"
#include "frame/ui/FrameSinalWidget.h"
#include "routes/ui/FrmRotas.h"
#include "routes/ui/PrincipalRotas.h"
#include "shell/DocumentoConfig.h"
#include "shell/PortaoExterno.h"

#include <QDockWidget>
#include <QFileInfo>
#include <QToolButton>

namespace koru {

class TFormMain::PrincipalArquivos final : public IPrincipalArquivos {
public:
    explicit PrincipalArquivos(TFormMain& m) : m_m(m) {}

    QString DiretorioBase() const override { return m_m.DiretorioBase(); }
    QString NomeConfig() const override { return m_m.NomeConfig(); }
    bool MudouConfig() const override { return m_m.MudouConfig(); }
    bool SalvaConfig() override { return m_m.SalvaConfig(); }
    bool AbrindoConfig() const override { return m_m.AbrindoConfig(); }
    bool MenuSalvaConfigClick() override { return m_m.MenuSalvaConfigClick(); }
    bool AbreConfig(const QString& caminho, QString* motivo) override { return m_m.Documento->AbreConfig(caminho, motivo); }
    void SetAbrindoConfig(bool abrindo) override { m_m.Canais.AbrindoConfig = abrindo; }
    bool FechaTodasJanelas() override
    {
        m_m.actFecharExecute();
        return m_m.Canais.Vazio();
    }
    void GeraJSON(const QString& config) override { m_m.GeraJSON(config); }
    QFont FonteTabelas() const override
    {
        if (!m_m.Prefs)
            return {};
        const ValoresPreferencias& v = m_m.Prefs->valores();
        return QFont(v.FontName, v.FontSize);
    }
    int QuantidadeJanelas() const override { return m_m.Canais.Quantidade(); }
    std::vector<TFrameSinal*> FramesJanela(int janela) const override
    {
        std::vector<TFrameSinal*> frames;
        if (TFrmCanal* j = m_m.Janela(janela))
            for (int a = 0; a < j->NumeroAbas(); ++a)
                if (TFrameSinalWidget* f = j->Frame(a))
                    frames.push_back(f);
        return frames;
    }
    // A scheduled run or a command-file request holds the gate; so does any other operation
    // that outside requests must not interrupt.
    bool OcupadoPorFora() const override { return m_m.Portao && !m_m.Portao->Aberto(); }
    void SeguraExternos(bool segura) override { m_fecho.segura(m_m.Portao, segura); }
    QDockWidget* PainelDock() override { return m_m.PainelDock(); }
    void SoltaBotaoArquivos() override { m_m.BtnArquivos->setChecked(false); }

private:
    TFormMain& m_m;
    PortaoExterno::FechoComutavel m_fecho;
};

// The route runner's report list is the files window's.
class TFormMain::ListaRelatorioArquivos final : public IListaRelatorio {
public:
    explicit ListaRelatorioArquivos(TFrmArquivos& a) : m_a(a) {}
    QStringList Pastas() const override { return m_a.ListaRelatorio(); }
    void setPastas(const QStringList& pastas) override { m_a.SetListaRelatorio(pastas); }

private:
    TFrmArquivos& m_a;
};

bool TFormMain::criaFerramentaArquivos(const QString& classe)
{
    if (classe != QLatin1String("TFrmArquivos"))
        return false;
    m_principalArquivos = std::make_unique<PrincipalArquivos>(*this);
    FrmArquivos = new TFrmArquivos(*m_principalArquivos, this);
    FrmArquivos->SetIni(Ini.RelatorioPadrao, Ini.DiretorioCSV, Ini.DiretorioODS);
    FrmArquivos->SetDiretorioBase(m_diretorioBase);
    m_listaRelatorio = std::make_unique<ListaRelatorioArquivos>(*FrmArquivos);
    if (FrmRotas)
        FrmRotas->setListaRelatorio(m_listaRelatorio.get());
    Vizinhos.arquivosEmAnalise = [a = FrmArquivos] { return a->ModoAnalise(); };
    // Its "Exporta Inspeção": the checklists below the folder selected in its list, else below
    // its tree's folder.
    FrmArquivos->SetExecucoes({[this, a = FrmArquivos] {
        const QString lista = a->ShellListPath;
        ExportaInspecaoPasta(!lista.isEmpty() && QFileInfo(lista).isDir() ? lista : a->PastaSelecionada());
    }});
    TJanelaFerramenta f(FrmArquivos);
    f.Retraduz = [w = FrmArquivos] { w->Traduz(); };
    Ferramentas[classe] = f;
    return true;
}

IArquivos* TFormMain::Arquivos() const { return FrmArquivos; }

} // namespace koru
