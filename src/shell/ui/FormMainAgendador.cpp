// The scheduler window and what its runs ask of the main window: the gate for outside
// requests, the open configuration, the acquisition, the link and the save.
#include "shell/ui/FormMain.h"

#include "channel/ui/FrmCanal.h"
#include "device/LinkColetor.h"
#include "device/ui/FrmConfigUDP.h"
#include "platform/IniFile.h"
#include "platform/Messages.h"
#include "platform/Translate.h"
#include "routes/ui/FrmAgendador.h"
#include "shell/DocumentoConfig.h"
#include "shell/PortaoExterno.h"

#include <QFileInfo>
#include <QHostInfo>
#include <QStandardPaths>

#include <optional>

namespace koru {

namespace {

// While a run holds the gate no box is shown: each warning or notice becomes a status row and
// every question is answered No.
class MensagensDaExecucao final : public MessageService {
public:
    explicit MensagensDaExecucao(std::function<void(const QString&)> registra) : m_registra(std::move(registra)) {}
    void warning(const QString& t) override { m_registra(t); }
    Resposta question(const QString& t, bool comCancelar, const QString&) override
    {
        m_registra(t);
        return comCancelar ? Resposta::Cancelar : Resposta::Nao;
    }
    void notice(const QString& t) override { m_registra(t); }
    std::optional<QString> input(const QString&, const QString& t, const QString&) override
    {
        m_registra(t);
        return std::nullopt;
    }

private:
    std::function<void(const QString&)> m_registra;
};

class HostAgenda final : public IHostAgenda {
public:
    HostAgenda(TFormMain* m, TfrmAgendador* w)
        : m_m(m), m_msgs([w](const QString& t) { w->execucao().registra(t); })
    {
    }

    bool portaoLivre() const override { return !m_m->Portao || m_m->Portao->Aberto(); }
    void seguraPortao(bool segura) override
    {
        if (segura) {
            m_fecho.emplace(m_m->Portao);
            m_anterior = &messages();
            installMessageService(&m_msgs);
        } else {
            installMessageService(m_anterior);
            m_fecho.reset();
        }
    }
    QString DiretorioBase() const override { return m_m->DiretorioBase(); }
    QString NomeConfig() const override { return m_m->NomeConfig(); }
    int NumeroCanais() const override { return m_m->Canais.Quantidade(); }
    bool AbreConfig(const QString& caminho, QString* motivo) override
    {
        return m_m->Documento && m_m->Documento->AbreConfig(caminho, motivo);
    }
    void LimpaStop() override { m_m->Link->Stop = false; }
    int NrCanal(int c) const override { return m_m->Janela(c) ? m_m->Janela(c)->NrCanal() : 1; }
    void Le_Nivel(int entrada) override
    {
        if (m_m->Aquisicao)
            m_m->Aquisicao->Le_Nivel(entrada);
    }
    bool LerCanal(int c) override { return m_m->Aquisicao && m_m->Aquisicao->LerCanal(c); }
    bool Mede_RPM(double* rpm) override
    {
        const bool ok = m_m->Aquisicao && m_m->Aquisicao->Mede_RPM();
        *rpm = m_m->Link->RotacaoMain;
        if (ok && m_m->Janela(0))
            m_m->Janela(0)->SetEditRPM(m_m->Link->RotacaoMain);
        return ok;
    }
    void GravaRPM(int c) override
    {
        if (TFrmCanal* j = m_m->Janela(c))
            j->SetEditRPM(m_m->Link->RotacaoMain);
    }
    void MarcaNaoLido(int) override {}  // the acquisition marks the window's caption itself
    bool LinkInternet() const override { return m_m->Link->conexao == Conexao::Internet; }
    QString EnderecoInternet() const override { return m_m->Link->EditInternet; }
    void ResetRemoto(const QHostAddress& endereco) override
    {
        if (m_m->frmConfigUDP)
            m_m->frmConfigUDP->resetRemoto(endereco.toString());
    }
    bool SalvaTodos(QString* motivo) override
    {
        // A changed configuration is saved in place first, so that save-all asks for no name.
        if (m_m->MudouConfig() && !m_m->actSalvaConfigExecute()) {
            *motivo = tr_("Não foi possível salvar");
            return false;
        }
        if (!m_m->actSalvarTodosExecute()) {
            *motivo = tr_("Não foi possível salvar");
            return false;
        }
        return true;
    }
    QString Lingua() const override { return language(); }

private:
    TFormMain* m_m;
    MensagensDaExecucao m_msgs;
    MessageService* m_anterior = nullptr;
    std::optional<PortaoExterno::Fecho> m_fecho;
};

} // namespace

bool TFormMain::criaFerramentaAgendador(const QString& classe)
{
    if (classe != QLatin1String("TfrmAgendador"))
        return false;
    auto* w = new TfrmAgendador(this);
    w->setObjectName(classe);
    w->hide();
    w->setBase(DiretorioBase());
    w->setPastaConfiguracoes(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation));
    m_hostAgenda = std::make_unique<HostAgenda>(this, w);
    w->setHost(m_hostAgenda.get());
    w->execucao().resolve = [](const QString& nome) {
        const QHostInfo i = QHostInfo::fromName(nome);
        return i.addresses().value(0);
    };
    FrmAgendador = w;
    Vizinhos.agendadorAtivo = [w] { return w->Rodando(); };
    // "Ativo" and "Arquivo" follow every start and pause, written in place; never into a
    // settings file that could not be read.
    connect(w, &TfrmAgendador::rodandoMudou, this, [this, w](bool rodando) {
        Ini.Agendador.Ativo = rodando;
        Ini.Agendador.Arquivo = w->agenda().arquivoParaIni(w->NomedaTabela);
        if (EnderIniKoru.isEmpty() || m_iniIlegivel)
            return;
        IniFile ini;
        if (!ini.load(EnderIniKoru))
            return;
        ini.WriteBool(QStringLiteral("Agendador"), QStringLiteral("Ativo"), rodando);
        ini.WriteString(QStringLiteral("Agendador"), QStringLiteral("Arquivo"), Ini.Agendador.Arquivo);
        ini.save();
    });
    TJanelaFerramenta f(w);
    f.FormClose = [w] { w->FormClose(); };
    f.Retraduz = [w] { w->Traduz(); };
    Ferramentas[classe] = f;
    return true;
}

QStringList* TFormMain::LStatusAgendador() { return FrmAgendador ? FrmAgendador->LStatus() : nullptr; }

void TFormMain::SetIniAgendador()
{
    if (!FrmAgendador)
        return;
    FrmAgendador->setBase(DiretorioBase());
    FrmAgendador->setFonte(Ini.Agendador.FonteName, Ini.Agendador.FonteSize);
    if (!Ini.Agendador.Ativo || Ini.Agendador.Arquivo.isEmpty())
        return;
    FrmAgendador->NomedaTabela = FrmAgendador->agenda().arquivoDoIni(Ini.Agendador.Arquivo);
    if (!FrmAgendador->NomedaTabela.isEmpty() && QFileInfo::exists(FrmAgendador->NomedaTabela) && FrmAgendador->Abre_Agenda())
        FrmAgendador->setRodando(true);
}

} // namespace koru
