// The scheduler window and what its runs ask of the main window: the gate for outside
// requests, the open configuration, the acquisition, the link and the save.
#include "shell/ui/FormMain.h"

#include "channel/ui/FrmCanal.h"
#include "frame/ui/FrameSinalWidget.h"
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
#include <QToolButton>
#include <QAction>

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

} // namespace

class TFormMain::HostAgenda final : public IHostAgenda {
public:
    HostAgenda(TFormMain* m, TfrmAgendador* w)
        : m_m(m), m_msgs([w](const QString& t) { w->execucao().registra(t); })
    {
    }

    bool portaoLivre() const override { return !m_m->Portao || m_m->Portao->Aberto(); }
    void seguraPortao(bool segura) override
    {
        if (segura) {
            m_fecho.segura(m_m->Portao, true);
            m_anterior = &messages();
            installMessageService(&m_msgs);
        } else {
            installMessageService(m_anterior);
            m_fecho.segura(m_m->Portao, false);
        }
    }
    QString DiretorioBase() const override { return m_m->DiretorioBase(); }
    QString NomeConfig() const override { return m_m->NomeConfig(); }
    int NumeroCanais() const override { return m_m->Canais.Quantidade(); }
    bool AbreConfig(const QString& caminho, QString* motivo) override
    {
        return m_m->Documento && m_m->Documento->AbreConfig(caminho, motivo);
    }
    void IniciaLeitura() override
    {
        // Until the first channel is read the channel windows send no sensor command of their own.
        m_m->Canais.AbrindoConfig = true;
        m_m->Link->RotacaoMain = -1;
        m_externa = m_m->Aquisicao->IniciaLeituraExterna();
        // The windows just opened get their read controls off too.
        m_m->Aquisicao->Leitura_Habilitada(false);
    }
    void TerminaLeitura() override
    {
        m_m->Canais.AbrindoConfig = false;
        if (m_externa)
            m_m->Aquisicao->TerminaLeituraExterna();
        m_externa = false;
        m_m->Aquisicao->Leitura_Habilitada(true);
    }
    void LimpaStop() override { m_m->Link->Stop = false; }
    int NrCanal(int c) const override { return m_m->Janela(c) ? m_m->Janela(c)->NrCanal() : 1; }
    void Le_Nivel(int entrada) override { m_m->Aquisicao->Le_Nivel(entrada); }
    bool LerCanal(int c) override
    {
        // While a channel is read no channel window closes.
        ++m_m->m_lendoCanal;
        const bool lido = m_m->Aquisicao->LerCanal(c);
        --m_m->m_lendoCanal;
        return lido;
    }
    bool Mede_RPM(double* rpm) override
    {
        const bool ok = m_m->Aquisicao->Mede_RPM();
        *rpm = m_m->Link->RotacaoMain;
        if (ok && m_m->Janela(0))
            m_m->Janela(0)->SetEditRPM(m_m->Link->RotacaoMain);
        return ok;
    }
    void GravaRPM(int c) override
    {
        // The last speed the collector gave in this run; none, and the frames keep their own.
        const float rpm = m_m->Link->RotacaoMain;
        TFrmCanal* j = m_m->Janela(c);
        if (!j || rpm < 0)
            return;
        j->SetEditRPM(rpm);
        for (int k = 0; k < j->NumeroAbas(); ++k)
            if (TFrameSinalWidget* f = j->Frame(k))
                f->Dados.RPM = rpm;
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
            *motivo = m_m->Aquisicao->Motivo.isEmpty() ? tr_("Não foi possível salvar") : m_m->Aquisicao->Motivo;
            return false;
        }
        return true;
    }
    QString Lingua() const override { return language(); }

private:
    TFormMain* m_m;
    MensagensDaExecucao m_msgs;
    MessageService* m_anterior = nullptr;
    PortaoExterno::FechoComutavel m_fecho;
    bool m_externa = false;
};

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
        agendadorRodando(rodando);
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
    connect(w, &TfrmAgendador::fonteMudou, this, [this](const QString& nome, int tamanho) {
        Ini.Agendador.FonteName = nome;
        Ini.Agendador.FonteSize = tamanho;
    });
    TJanelaFerramenta f(w);
    // The question about unsaved agenda changes is asked only when a user closes the program.
    f.FormClose = [this, w] {
        if (!m_semPerguntas)
            w->FormClose();
    };
    f.Retraduz = [w] { w->Traduz(); };
    Ferramentas[classe] = f;
    return true;
}

void TFormMain::agendadorRodando(bool rodando)
{
    // Running, continuous reading is put up; the stop and continuous reading are offered only
    // while paused, and no read control of the channel or tool windows starts a reading.
    if (rodando)
        BtnRepeatBotao->setChecked(false);
    BtnRepeatBotao->setEnabled(!rodando);
    ActStop->setEnabled(!rodando);
    if (rodando)
        BtnLerTodosCanais->setEnabled(false);
    // Paused in the middle of a run (or of a pass), the controls come back when it ends.
    Aquisicao->Leitura_Habilitada(!rodando && !Aquisicao->Rodando());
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
