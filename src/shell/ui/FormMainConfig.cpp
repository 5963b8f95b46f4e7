// The main window's configuration documents: opening and saving the ".CFG9" document of the
// channel windows with its dialogs and recent list, the data folder the documents are saved in,
// the command line and the command file "Command.json".
#include "shell/ui/FormMain.h"

#include "channel/ui/FrmCanal.h"
#include "frame/ui/FrameSinalWidget.h"
#include "platform/Messages.h"
#include "platform/SafePath.h"
#include "platform/Translate.h"
#include "platform/ui/FiltroPastasOcultas.h"
#include "platform/ui/JanelaDona.h"
#include "shell/Guardado.h"
#include "shell/PortaoExterno.h"
#include "shell/ui/PainelDirBase.h"
#include "shell/ui/PrincipalConfig.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QToolButton>
#include <QTreeView>

namespace koru {

namespace {

QString filtroConfig() { return tr_("Arquivos Configuração") + QStringLiteral(" KORU (*.CFG9 *.cfg9)"); }

} // namespace

// ---- The main window's side ---------------------------------------------------------------

bool TFormMain::AbreConfig(const QString& Sn) { return Documento->AbreConfig(Sn); }

bool TFormMain::actSalvaConfigExecute() { return Documento->actSalvaConfigExecute(); }

bool TFormMain::MenuSalvaConfigClick() { return Documento->MenuSalvaConfigClick(); }

bool TFormMain::SalvaConfig() { return NomeConfig().isEmpty() ? MenuSalvaConfigClick() : actSalvaConfigExecute(); }

bool TFormMain::actAbreConfigExecute() { return Documento->actAbreConfigExecute(); }

bool TFormMain::AbreRecenteClick(int indice) { return Documento->AbreRecenteClick(indice); }

void TFormMain::TimerComandoExtTimer() { ComandoExt->TimerComandoExtTimer(); }

void TFormMain::GetParam(const QStringList& argumentos) { ComandoExt->GetParam(argumentos); }

void TFormMain::AbreParametro(const QString& argumento) { ComandoExt->AbreParametro(argumento); }

void TFormMain::RecebeParametro(const QString& argumento)
{
    Portao->Entrega([this, argumento] { AbreParametro(argumento); });
}

bool TFormMain::CriaArqCommandClick()
{
    const QString escolhido = MostraDialogo(Dialogo::AbrirConfig, DiretorioDados());
    return !escolhido.isEmpty() && ComandoExt->CriaArqCommand(escolhido);
}

void TFormMain::reabreConfiguracao()
{
    // The stored address and port come back with the document.
    if (!Canais.NomeConfig.isEmpty())
        AbreConfig(Canais.NomeConfig);
}

void TFormMain::AtualizaMenuRecentes()
{
    MenuRecentes->clear();
    const QStringList& lista = Documento->ListaMenuArquivos;
    for (int i = 0; i < lista.size() && i < TDocumentoConfig::MaxRecentes; ++i) {
        // Shown with the system's separators; an '&' of a name is no shortcut.
        QString caption = QDir::toNativeSeparators(QString(lista.at(i)).replace(QLatin1Char('\\'), QLatin1Char('/')));
        caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction* a = MenuRecentes->addAction(caption);
        connect(a, &QAction::triggered, this, [this, i] { AbreRecenteClick(i); });
    }
    MenuRecentes->setEnabled(!MenuRecentes->isEmpty());
}

void TFormMain::captionDiretorioDados() { setWindowTitle(QFileInfo(QDir::cleanPath(DiretorioDados())).fileName()); }

// ---- Dialogs ----------------------------------------------------------------------------------

QWidget* TFormMain::CriaDialogo(Dialogo tipo, const QString& pasta, const QString& nome)
{
    // Over the window it was asked from (the route runner's "Abrir Rota"), else over the main window.
    auto* d = new QFileDialog(DonoDaCaixa(this));
    // The same dialog on every desktop, in the program's language.
    d->setOption(QFileDialog::DontUseNativeDialog);
    // The dialogs leave out the folders that "Esconder Sub-Pastas" hides (the channel folders), as
    // the data-folder tree does.
    if (Prefs->valores().ChkEscondePastas)
        d->setProxyModel(new FiltroPastasOcultas(d));
    d->setDirectory(pasta);
    d->resize(860, 520);
    // The name takes the room; size, kind and date show whole.
    if (auto* lista = d->findChild<QTreeView*>(QStringLiteral("treeView"))) {
        lista->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
        lista->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    }
    // Every dialog but the configuration's save opens an existing file.
    const bool salvar = tipo == Dialogo::SalvarConfig;
    d->setAcceptMode(salvar ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    d->setFileMode(salvar ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    switch (tipo) {
    case Dialogo::AbrirConfig:
        d->setWindowTitle(tr_("Abre Configuração"));
        d->setNameFilter(filtroConfig());
        break;
    case Dialogo::SalvarConfig:
        d->setWindowTitle(tr_("Salva Configuração"));
        d->setNameFilter(filtroConfig());
        d->setDefaultSuffix(QStringLiteral("CFG9"));
        // The question comes from the program, in its language.
        d->setOption(QFileDialog::DontConfirmOverwrite);
        if (!nome.isEmpty() && !nome.contains(QLatin1Char('*')))
            d->selectFile(nome);
        break;
    case Dialogo::ArquivoWave:
        d->setWindowTitle(tr_("Arquivo Wave"));
        d->setNameFilter(tr_("Arquivo wave") + QStringLiteral(" (*.wave)"));
        break;
    case Dialogo::ImportarCSV:
        d->setWindowTitle(tr_("Importar CSV Tempo"));
        d->setNameFilter(tr_("Arquivos csv") + QStringLiteral(" (*.csv *.CSV)"));
        break;
    case Dialogo::AbrirRota:
        d->setWindowTitle(tr_("Abrir Rota"));
        d->setNameFilter(tr_("Arquivos de Rota") + QStringLiteral(" KORU (*.ROTA8 *.rota8)"));
        d->setDefaultSuffix(QStringLiteral("ROTA8"));
        break;
    }
    return d;
}

QString TFormMain::MostraDialogo(Dialogo tipo, const QString& pasta, const QString& nome)
{
    QString escolhido;
    if (RespondeDialogo) {
        escolhido = RespondeDialogo(tipo, pasta, nome);
    } else {
        std::unique_ptr<QWidget> w(CriaDialogo(tipo, pasta, nome));
        auto* d = static_cast<QFileDialog*>(w.get());
        if (d->exec() != QDialog::Accepted || d->selectedFiles().isEmpty())
            return QString();
        escolhido = d->selectedFiles().constFirst();
    }
    if (tipo == Dialogo::SalvarConfig && !escolhido.isEmpty()) {
        if (!escolhido.endsWith(QStringLiteral(".CFG9"), Qt::CaseInsensitive))
            escolhido += QStringLiteral(".CFG9");
        if (QFileInfo::exists(escolhido)
            && messages().question(tr_("Arquivo já existe. Reescrever?") + QLatin1Char('\n') + QDir::toNativeSeparators(escolhido))
                   != Resposta::Sim)
            return QString();
    }
    return escolhido;
}

// ---- The main window as the document sees it --------------------------------------------------

TFrmCanal& TPrincipalConfig::janela(int i) const
{
    TFrmCanal* j = m.Janela(i);
    if (!j)
        throw std::out_of_range("channel window");
    return *j;
}

int TPrincipalConfig::QuantidadeJanelas() const { return m.Canais.Quantidade(); }

bool TPrincipalConfig::NovaJanela() { return m.NovaJanela(true, true) >= 0; }

bool TPrincipalConfig::FechaJanela(int i)
{
    TFrmCanal* j = m.Janela(i);
    if (!j)
        return false;
    // The document being opened replaces the windows: no save question for the ones it
    // does not need.
    m.Canais.MudouConfig = false;
    return j->close();
}

bool TPrincipalConfig::AbreConfigCanal(int i, const Json& canal, const QString& enderArquivoAudio, QStringList& avisos)
{
    // The window's recorder keeps its recordings in the point's own folder, which it names as
    // it reads the object.
    Q_UNUSED(enderArquivoAudio)
    return janela(i).AbreConfigCanal(canal, &avisos);
}

std::optional<Json> TPrincipalConfig::SalvaConfigCanal(int i, bool overWriteHst) { return janela(i).SalvaConfigCanal(overWriteHst); }

QString TPrincipalConfig::DiretorioBase() const { return m.DiretorioBase(); }
QString TPrincipalConfig::DiretorioDashBoard() const { return m.DiretorioDashBoard; }
QString TPrincipalConfig::DiretorioDados() const { return m.DiretorioDados(); }
bool TPrincipalConfig::SelecionaDiretorioDados(const QString& pasta)
{
    m.SetDiretorioDados(pasta);
    return mesmoCaminho(m.DiretorioDados(), pasta);
}
QString TPrincipalConfig::NomeConfig() const { return m.Canais.NomeConfig; }
void TPrincipalConfig::SetNomeConfig(const QString& nome) { m.Canais.NomeConfig = nome; }
QString TPrincipalConfig::NomeArquivoAlarmes() const { return m.NomeArquivoAlarmes; }
void TPrincipalConfig::SetNomeArquivoAlarmes(const QString& nome) { m.NomeArquivoAlarmes = nome; }
bool TPrincipalConfig::MudouConfig() const { return m.Canais.MudouConfig; }
void TPrincipalConfig::SetMudouConfig(bool mudou) { m.Canais.MudouConfig = mudou; }
void TPrincipalConfig::SetAbrindoConfig(bool abrindo) { m.Canais.AbrindoConfig = abrindo; }
bool TPrincipalConfig::Adquirindo() const { return m.Adquirindo(); }
void TPrincipalConfig::TrocaConfig() { ++m.Canais.Trocas; }

TConexaoConfig TPrincipalConfig::Conexao() const
{
    TConexaoConfig c;
    const koru::Conexao x = m.Link->conexao;
    c.Internet = x == koru::Conexao::Internet;
    c.Intranet = x == koru::Conexao::Intranet;
    c.USB = x == koru::Conexao::USB;
    c.MaquinaVirtual = x == koru::Conexao::MaquinaVirtual;
    c.IP = m.IPAddressMain->text().trimmed();
    c.NOMEIP = m.EditNomeIP->text().trimmed();
    c.URL = m.EditInternet->text().trimmed();
    c.Porta = m.EditPortaRede->text().trimmed();
    c.Termometro = m.BtnHabTermometro->isChecked();
    c.Old_Wave = m.ENABLE_Old_Wave();
    return c;
}

void TPrincipalConfig::SetConexao(const TConexaoConfig& c)
{
    // A document of none of the links (saved with the virtual machine) keeps the address and
    // port in use, as it keeps the link; one that names a link brings its own.
    if (c.USB || c.Intranet || c.Internet) {
        m.IPAddressMain->setText(c.IP);
        m.EditNomeIP->setText(c.NOMEIP);
        m.EditInternet->setText(c.URL);
        m.EditPortaRede->setText(c.Porta);
    }
    m.leCamposConexao();
    m.BtnHabTermometro->setChecked(c.Termometro);
    m.SetOldWave(c.Old_Wave);
    // As radio items read in the order "USB", "Intranet", "Internet": the last one set wins. A
    // document of none of them (saved with the virtual machine) leaves the link as it is.
    m_conexaoLida.reset();
    if (c.USB)
        m_conexaoLida = koru::Conexao::USB;
    if (c.Intranet)
        m_conexaoLida = koru::Conexao::Intranet;
    if (c.Internet)
        m_conexaoLida = koru::Conexao::Internet;
}

TCanalSalvar TPrincipalConfig::PreparaCanal(int i)
{
    TFrmCanal& j = janela(i);
    j.SetEditNomeCanal(j.EditNomeCanal().trimmed());
    TCanalSalvar c{j.EditNomeCanal(), j.BtnNrCanal(), j.NrCanal(), {}};
    for (int k = 0; k < j.NumeroAbas(); ++k)
        if (TFrameSinalWidget* f = j.Frame(k)) {
            f->SetNorma();
            c.abas.push_back({f->ComboBoxLinhas, f->ComboBoxFiltro, f->BtnNormaImagem});
        }
    return c;
}

void TPrincipalConfig::MontaNomesAbas()
{
    for (int i = 0; i < m.Canais.Quantidade(); ++i) {
        TFrmCanal& j = janela(i);
        for (int k = 0; k < j.NumeroAbas(); ++k)
            if (TFrameSinalWidget* f = j.Frame(k)) {
                f->MontaNome();
                if (!f->DiretorioDeDados.isEmpty())
                    QDir().mkpath(f->DiretorioDeDados);
            }
    }
}

void TPrincipalConfig::IniciaAbertura()
{
    m.Link->TemperaturaMain = 0;
    m.LEDTemperatura->setText(QStringLiteral("--.- C"));
    m.escondeDropDownUSB();
    m.escondeDropDownRede();
    m_conexaoLida.reset();
}

void TPrincipalConfig::ConcluiAbertura()
{
    m.MenuSalvaConfig->setEnabled(true);
    m.Organiza_Janelas();
    m.BtnLerTodosCanais->setEnabled(!m.Canais.Vazio());
    m.BtnLerTodosCanais->setChecked(false);
    m.captionDiretorioDados();
    m.actSalvarTodos->setEnabled(false);
    m.Gera_Menu_Canais();

    // The link is selected again: a network link goes through its menu item, any other closes
    // the network socket.
    guardado([this] {
        LinkColetor& l = *m.Link;
        const koru::Conexao c = m_conexaoLida.value_or(l.conexao);
        m_conexaoLida.reset();
        if (c == koru::Conexao::Internet || c == koru::Conexao::Intranet) {
            l.fechaPorta();
            c == koru::Conexao::Internet ? l.MenuInternetClick() : l.MenuIntranetClick();
        } else {
            l.fechaSocket();
            if (c == koru::Conexao::USB && l.conexao != c)
                l.MenuUSBClick();
        }
        m.sincronizaMenuConexao();
    });
}

QString TPrincipalConfig::DialogoSalvarConfig(const QString& pasta, const QString& nomeProposto)
{
    return m.MostraDialogo(Dialogo::SalvarConfig, pasta, nomeProposto);
}

QString TPrincipalConfig::DialogoAbrirConfig(const QString& pasta) { return m.MostraDialogo(Dialogo::AbrirConfig, pasta); }

void TPrincipalConfig::MostraArvoreDados()
{
    QToolButton* b = m.ControlDropDownDirBase;
    if (b->isVisible())
        b->menu()->popup(b->mapToGlobal(QPoint(0, b->height())));
    m.PanelDirBaseDrop->TreeDirDados->setFocus();
}

void TPrincipalConfig::MostraCanalSemNome(int i)
{
    TFrmCanal* j = m.Janela(i);
    if (!j)
        return;
    j->showNormal();
    m.AreaJanelas->setActiveSubWindow(j);
    j->raise();
    if (QMenu* canal = j->ControlDropDownCanal->menu(); canal && j->ControlDropDownCanal->isVisible())
        canal->popup(j->ControlDropDownCanal->mapToGlobal(QPoint(0, j->ControlDropDownCanal->height())));
    j->EditNomeCanalEdit->setFocus();
}

void TPrincipalConfig::ConcluiSalvarComo()
{
    m.captionDiretorioDados();
    // The folder now holds a configuration: its machine record begins.
    m.PanelDirBaseDrop->ReleiaPasta();
}

void TPrincipalConfig::RecentesMudaram() { m.AtualizaMenuRecentes(); }

void TPrincipalConfig::HabilitaSalvaConfig() { m.MenuSalvaConfig->setEnabled(true); }

void TPrincipalConfig::AbreRota(const QString& caminho)
{
    if (m.Vizinhos.abreRota)
        m.Vizinhos.abreRota(caminho);
}

void TPrincipalConfig::SoltaLerTodosCanais() { m.BtnLerTodosCanais->setChecked(false); }

bool TPrincipalConfig::AdquireESalva(QString* motivo)
{
    const bool salvo = m.actMedirSalvarExecute();
    if (!salvo && motivo)
        *motivo = m.Interrompido() ? tr_("Aquisição interrompida: o KORU foi fechado por um sinal de término")
                                   : m.Aquisicao->Motivo;
    return salvo;
}

} // namespace koru
