#include "routes/ui/FrmAgendador.h"

#include "platform/Messages.h"
#include "platform/SafePath.h"
#include "platform/Translate.h"
#include "platform/ui/Traducao.h"
#include "routes/EmailAgenda.h"
#include "routes/EmailSenha.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace koru {

namespace {

enum Col { cAtivo, cArquivo, cPeriodo, cRpmMin, cRpmMax, cAdiar, cData, cHora, cRestante, cEstimado, cCanal, nCols };

const char* const kCabecalhos[nCols] = {"Ativo", "Arquivo", "Período", "RPM Mín.", "RPM Máx.", "Adiar",
                                        "Data", "Hora", "Restante", "Estimado", "Canal RPM"};
const char* const kCabecalhosStatus[] = {"Data Hora", "Monitor", "Canal", "Status", "Banda", "Nível", "Ala 1", "Ala 2"};

QTableWidgetItem* item(const QString& t, bool editavel)
{
    auto* it = new QTableWidgetItem(t);
    if (!editavel)
        it->setFlags(it->flags() & ~Qt::ItemIsEditable);
    return it;
}

} // namespace

TfrmAgendador::TfrmAgendador(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TfrmAgendador"));
    setWindowFlags(Qt::Window);
    defineTexto(this, "Agenda de Medidas");
    m_exec = std::make_unique<ExecucaoAgenda>(m_agenda, nullptr);
    m_exec->relogio = [this] { return relogio(); };
    m_exec->rodando = [this] { return Rodando(); };
    m_exec->mudou = [this] { mostraStatus(); };
    m_exec->enviaEmail = [this](const QString& texto, std::function<void(bool)> fim) {
        EnviaEmailEmSegundoPlano(m_agenda.email, texto, this, [fim](bool ok, QString) { fim(ok); }, certificadosEmail);
    };

    auto* raiz = new QVBoxLayout(this);
    auto* barra = new QToolBar(this);
    raiz->addWidget(barra);
    tlbtnAdicionar = barra->addAction(QString());
    defineTexto(tlbtnAdicionar, "Adicionar");
    tlbtnRemover = barra->addAction(QString());
    defineTexto(tlbtnRemover, "Remover");
    tlbtnSalvar = barra->addAction(QString());
    defineTexto(tlbtnSalvar, "Salvar");
    tlbtnSalvar->setEnabled(false);
    tlbtnAbrir = barra->addAction(QString());
    defineTexto(tlbtnAbrir, "Abrir");
    QAction* fonte = barra->addAction(QString());
    defineTexto(fonte, "Tamanho dos caracteres");
    BtnPlay = new QToolButton(barra);
    BtnPlay->setObjectName(QStringLiteral("BtnPlay"));
    BtnPlay->setCheckable(true);
    defineTexto(BtnPlay, "Inicia");
    barra->addWidget(BtnPlay);
    BtnLerAgora = barra->addAction(QString());
    defineTexto(BtnLerAgora, "Ler Agora");
    BtnLerAgora->setEnabled(false);
    BtnLimpaStatus = barra->addAction(QString());
    defineTexto(BtnLimpaStatus, "Limpar histórico");
    BtnCopiaStatus = barra->addAction(QString());
    defineTexto(BtnCopiaStatus, "Copiar");

    m_paginas = new QTabWidget(this);
    raiz->addWidget(m_paginas, 1);
    montaTabela();
    montaStatus();
    montaEmail();

    auto* rodape = new QHBoxLayout;
    StatusEmail = new QLabel(this);
    StPanelInf = new QLabel(this);
    rodape->addWidget(StatusEmail, 1);
    rodape->addWidget(StPanelInf, 1);
    raiz->addLayout(rodape);

    m_timer = new QTimer(this);
    m_timer->setTimerType(Qt::PreciseTimer);
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &TfrmAgendador::tick);
    m_bomba = new QTimer(this);
    m_bomba->setInterval(100);
    connect(m_bomba, &QTimer::timeout, this, &TfrmAgendador::bomba);

    auto pagina = [this](int i) {
        tlbtnAdicionar->setEnabled(i == 0);
        tlbtnRemover->setEnabled(i == 0);
        BtnLimpaStatus->setVisible(i == 1);
        BtnCopiaStatus->setVisible(i == 1);
    };
    connect(m_paginas, &QTabWidget::currentChanged, this, pagina);
    pagina(0);
    connect(tlbtnAdicionar, &QAction::triggered, this, [this] {
        m_agenda.adiciona();
        m_agenda.atualiza(int(m_agenda.linhas.size()) - 1, relogio());
        mostraTudo();
        mudou();
    });
    connect(tlbtnRemover, &QAction::triggered, this, [this] {
        m_agenda.remove(GridAgenda->currentRow());
        mostraTudo();
        mudou();
    });
    connect(tlbtnSalvar, &QAction::triggered, this, &TfrmAgendador::salvarClick);
    connect(tlbtnAbrir, &QAction::triggered, this, &TfrmAgendador::abrirClick);
    connect(fonte, &QAction::triggered, this, [this] {
        bool ok = false;
        const QFont f = QFontDialog::getFont(&ok, GridAgenda->font(), this);
        if (ok)
            setFonte(f.family(), f.pointSize());
    });
    connect(BtnPlay, &QToolButton::toggled, this, &TfrmAgendador::playClick);
    connect(BtnLerAgora, &QAction::triggered, this, [this] {
        m_agenda.lerAgora(GridAgenda->currentRow());
        mostraRestantes();
    });
    connect(BtnLimpaStatus, &QAction::triggered, this, [this] {
        m_exec->status.clear();
        mostraStatus();
    });
    connect(BtnCopiaStatus, &QAction::triggered, this, [this] {
        QStringList linhas;
        for (const LinhaStatus& l : m_exec->status)
            linhas << QStringList{l.dataHora, l.monitor, l.canal, l.status, l.banda, l.nivel, l.ala1, l.ala2}.join(u'\t');
        QApplication::clipboard()->setText(linhas.join(u'\n'));
    });

    dialogoAbrirAgenda = [this](const QString& pasta) {
        return QFileDialog::getOpenFileName(this, QString(), pasta,
                                            tr_("Arquivos Agendamento") + QStringLiteral(" KORU (*.korusch)"));
    };
    dialogoSalvarAgenda = [this](const QString& pasta) {
        QString s = QFileDialog::getSaveFileName(this, QString(), pasta,
                                                 tr_("Arquivos Agendamento") + QStringLiteral(" KORU (*.korusch)"));
        if (!s.isEmpty() && QFileInfo(s).suffix().isEmpty())
            s += QStringLiteral(".korusch");
        return s;
    };
    dialogoDocumento = [this](const QString& pasta) {
        return QFileDialog::getOpenFileName(this, QString(), pasta,
                                            tr_("Arquivos Configuração") + QStringLiteral(" (*.CFG9 *.cfg9);;")
                                                + tr_("Arquivos de Rota") + QStringLiteral(" (*.ROTA8 *.rota8)"));
    };
    m_agenda.reiniciaRestantes(relogio());
    Traduz();
    resize(900, 420);
}

TfrmAgendador::~TfrmAgendador() = default;

void TfrmAgendador::setBase(const QString& base) { m_agenda.setBase(base); }

void TfrmAgendador::setHost(IHostAgenda* host)
{
    m_host = host;
    m_exec->setHost(host);
}

// ---- Agenda grid ------------------------------------------------------------------------------

void TfrmAgendador::montaTabela()
{
    GridAgenda = new QTableWidget(0, nCols, this);
    // The column of documents is headed "Arquivo" in every language.
    GridAgenda->setProperty("koruFixos", QStringList{QStringLiteral("Arquivo")});
    GridAgenda->setObjectName(QStringLiteral("GridAgenda"));
    GridAgenda->verticalHeader()->hide();
    m_paginas->addTab(GridAgenda, QString());
    connect(GridAgenda, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* it) {
        if (!m_preenchendo)
            editou(it->row(), it->column());
    });
    connect(GridAgenda, &QTableWidget::cellDoubleClicked, this, [this](int l, int c) {
        if (c == cRestante) {
            m_agenda.lerAgora(l);
            mostraRestantes();
        } else if (c == cArquivo) {
            const LinhaAgenda& a = m_agenda.linhas[l];
            if (a.arquivo.isEmpty() || (a.ehConfig() && resolveDentroDe(m_agenda.base(), a.arquivo).isEmpty()))
                escolheDocumento(l);
            else if (a.ehConfig() && !QFileInfo::exists(resolveDentroDe(m_agenda.base(), a.arquivo)))
                escolheDocumento(l);
            else if (a.ehConfig() && m_host)
                m_host->AbreConfig(resolveDentroDe(m_agenda.base(), a.arquivo), nullptr);
        }
    });
}

void TfrmAgendador::mostraLinha(int i)
{
    const LinhaAgenda& l = m_agenda.linhas[i];
    const bool prev = m_preenchendo;
    m_preenchendo = true;
    auto* ativo = item(QString(), false);
    ativo->setFlags(ativo->flags() | Qt::ItemIsUserCheckable);
    ativo->setCheckState(l.ativo ? Qt::Checked : Qt::Unchecked);
    GridAgenda->setItem(i, cAtivo, ativo);
    GridAgenda->setItem(i, cArquivo, item(l.arquivo, false));
    auto* periodo = new QComboBox;
    for (const QString& p : nomesPeriodo())
        periodo->addItem(tr_(p), p);
    periodo->setCurrentIndex(int(TipoPeriodo(l.periodo)) - 1);
    connect(periodo, &QComboBox::currentIndexChanged, this, [this, i, periodo](int k) {
        if (m_preenchendo || k < 0)
            return;
        m_agenda.linhas[i].periodo = periodo->itemData(k).toString();
        m_agenda.editou(i, Agenda::Coluna::Periodo, relogio());
        mudou();
        // The editor is replaced after its own signal.
        QTimer::singleShot(0, this, [this, i] {
            if (i < m_agenda.linhas.size())
                mostraLinha(i);
        });
    });
    GridAgenda->setCellWidget(i, cPeriodo, periodo);
    GridAgenda->setItem(i, cRpmMin, item(l.rpmMin, true));
    GridAgenda->setItem(i, cRpmMax, item(l.rpmMax, true));
    GridAgenda->setItem(i, cAdiar, item(l.adiar, true));
    const Periodo p = TipoPeriodo(l.periodo);
    const QString data = p == Periodo::TodaSemana && diaDaSemana(l.data) ? tr_(textoDiaSemana(diaDaSemana(l.data))) : l.data;
    GridAgenda->setItem(i, cData, item(data, p == Periodo::TodaSemana || p == Periodo::TodoMes));
    GridAgenda->setItem(i, cHora, item(l.hora, true));
    GridAgenda->setItem(i, cRestante, item(l.restante, false));
    GridAgenda->setItem(i, cEstimado, item(l.estimado, false));
    GridAgenda->setItem(i, cCanal, item(l.canalRpm, true));
    m_preenchendo = prev;
}

void TfrmAgendador::mostraTudo()
{
    m_preenchendo = true;
    GridAgenda->setRowCount(int(m_agenda.linhas.size()));
    for (int i = 0; i < m_agenda.linhas.size(); ++i)
        mostraLinha(i);
    m_preenchendo = false;
    GridAgenda->resizeColumnsToContents();
}

void TfrmAgendador::mostraRestantes()
{
    m_preenchendo = true;
    for (int i = 0; i < m_agenda.linhas.size() && i < GridAgenda->rowCount(); ++i)
        if (QTableWidgetItem* it = GridAgenda->item(i, cRestante))
            it->setText(m_agenda.linhas[i].restante);
    m_preenchendo = false;
}

void TfrmAgendador::editou(int l, int c)
{
    if (l < 0 || l >= m_agenda.linhas.size())
        return;
    LinhaAgenda& a = m_agenda.linhas[l];
    const QString t = GridAgenda->item(l, c)->text().trimmed();
    auto hora = [](const QString& t, const QString& antes) { return segundosDeHora(t) ? horaDeSegundos(*segundosDeHora(t)) : antes; };
    Agenda::Coluna coluna = Agenda::Coluna::RpmMin;
    switch (c) {
    case cAtivo: {
        const bool quer = GridAgenda->item(l, c)->checkState() == Qt::Checked;
        const QString doc = resolveDentroDe(m_agenda.base(), a.arquivo);
        a.ativo = quer && !a.arquivo.isEmpty() && !doc.isEmpty() && QFileInfo::exists(doc);
        mudou();
        // The item is replaced after its own signal.
        QTimer::singleShot(0, this, [this, l] {
            if (l < m_agenda.linhas.size())
                mostraLinha(l);
        });
        return;
    }
    case cRpmMin: a.rpmMin = t.toInt() > 0 ? QString::number(t.toInt()) : QString(); break;
    case cRpmMax: a.rpmMax = t.toInt() > 0 ? QString::number(t.toInt()) : QString(); coluna = Agenda::Coluna::RpmMax; break;
    case cAdiar: a.adiar = hora(t, a.adiar); coluna = Agenda::Coluna::Adiar; break;
    case cData: {
        a.data = t;
        if (TipoPeriodo(a.periodo) == Periodo::TodoMes)
            a.data = QString::number(std::clamp(t.toInt(), 1, 30));
        coluna = Agenda::Coluna::Data;
        break;
    }
    case cHora: a.hora = hora(t, a.hora); coluna = Agenda::Coluna::Hora; break;
    case cCanal: a.canalRpm = t; coluna = Agenda::Coluna::CanalRpm; break;
    default: return;
    }
    m_agenda.editou(l, coluna, relogio());
    QTimer::singleShot(0, this, [this, l] {
        if (l < m_agenda.linhas.size()) {
            mostraLinha(l);
            GridAgenda->resizeColumnsToContents();
        }
    });
    mudou();
}

void TfrmAgendador::escolheDocumento(int l)
{
    const QString escolhido = dialogoDocumento ? dialogoDocumento(m_agenda.base()) : QString();
    if (escolhido.isEmpty())
        return;
    const QString rel = caminhoRelativo(m_agenda.base(), escolhido);
    if (rel.isEmpty()) {
        messages().warning(tr_("O arquivo precisa estar na pasta base de dados"));
        return;
    }
    if (m_agenda.linhaDoArquivo(rel, l) >= 0) {
        messages().warning(tr_("O Aquivo") + QStringLiteral(" \"") + rel + QStringLiteral("\" ") + tr_("já se encontra na lista"));
        return;
    }
    m_agenda.linhas[l].arquivo = rel;
    m_agenda.linhas[l].estimado = m_agenda.estimativa(rel);
    StPanelInf->clear();
    mostraLinha(l);
    GridAgenda->resizeColumnsToContents();
    mudou();
}

void TfrmAgendador::mudou()
{
    m_salvou = false;
    tlbtnSalvar->setEnabled(true);
}

// ---- Status grid ------------------------------------------------------------------------------

void TfrmAgendador::montaStatus()
{
    StringGridStatus = new QTableWidget(0, 8, this);
    StringGridStatus->setObjectName(QStringLiteral("StringGridStatus"));
    StringGridStatus->verticalHeader()->hide();
    StringGridStatus->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_paginas->addTab(StringGridStatus, QString());
}

void TfrmAgendador::mostraStatus()
{
    const auto& s = m_exec->status;
    StringGridStatus->setRowCount(int(s.size()) + 1);
    for (int i = 0; i < s.size(); ++i) {
        // The frames' alarm states are the same words in every language; shown, they are translated.
        const QString estado = s[i].status == QLatin1String("Alarme 1") || s[i].status == QLatin1String("Alarme 2")
                                   ? tr_(s[i].status)
                                   : s[i].status;
        const QStringList t{s[i].dataHora, s[i].monitor, s[i].canal, estado, s[i].banda, s[i].nivel, s[i].ala1, s[i].ala2};
        for (int c = 0; c < 8; ++c)
            StringGridStatus->setItem(i, c, new QTableWidgetItem(t[c]));
    }
    for (int c = 0; c < 8; ++c)
        StringGridStatus->setItem(int(s.size()), c, new QTableWidgetItem());
    StringGridStatus->resizeColumnsToContents();
}

// ---- E-mail page ------------------------------------------------------------------------------

void TfrmAgendador::montaEmail()
{
    auto* pagina = new QWidget(this);
    auto* form = new QFormLayout(pagina);
    CheckBoxEnviaremail = new QCheckBox(pagina);
    defineTexto(CheckBoxEnviaremail, "Enviar email a cada notificação");
    form->addRow(CheckBoxEnviaremail);
    auto campo = [&](QLineEdit*& e, const char* rotulo) {
        e = new QLineEdit(pagina);
        auto* l = new QLabel(pagina);
        defineTexto(l, rotulo);
        form->addRow(l, e);
        connect(e, &QLineEdit::textEdited, this, [this] {
            leCamposEmail();
            mudou();
        });
    };
    campo(lbledtUsuario, "Usuario");
    campo(lbledtSenha, "Senha");
    lbledtSenha->setEchoMode(QLineEdit::Password);
    CheckBoxSalvarSenha = new QCheckBox(pagina);
    defineTexto(CheckBoxSalvarSenha, "Salvar Senha");
    form->addRow(CheckBoxSalvarSenha);
    campo(lbledtDestinatario, "Destinatario(s)");
    campo(lbledtPorta, "Porta");
    chckbxAutenticacao = new QCheckBox(pagina);
    defineTexto(chckbxAutenticacao, "Meu servidor requer autenticação");
    form->addRow(chckbxAutenticacao);
    campo(lbledtSMTPHost, "SMTP Host");
    BtnEnviaEmailTeste = new QPushButton(pagina);
    defineTexto(BtnEnviaEmailTeste, "Envia Email Teste");
    form->addRow(BtnEnviaEmailTeste);
    m_paginas->addTab(pagina, QString());
    mostraCamposEmail();

    connect(CheckBoxEnviaremail, &QCheckBox::clicked, this, &TfrmAgendador::emailClick);
    for (QCheckBox* b : {CheckBoxSalvarSenha, chckbxAutenticacao})
        connect(b, &QCheckBox::clicked, this, [this] {
            leCamposEmail();
            mudou();
        });
    connect(BtnEnviaEmailTeste, &QPushButton::clicked, this, &TfrmAgendador::emailTeste);
}

void TfrmAgendador::leCamposEmail()
{
    ConfigEmail& e = m_agenda.email;
    e.usuario = lbledtUsuario->text();
    e.senha = lbledtSenha->text();
    e.destino = lbledtDestinatario->text();
    e.porta = lbledtPorta->text();
    e.host = lbledtSMTPHost->text();
    e.enviar = CheckBoxEnviaremail->isChecked();
    e.salvaSenha = CheckBoxSalvarSenha->isChecked();
    e.autentica = chckbxAutenticacao->isChecked();
}

void TfrmAgendador::mostraCamposEmail()
{
    const ConfigEmail& e = m_agenda.email;
    lbledtUsuario->setText(e.usuario);
    lbledtSenha->setText(e.senha);
    lbledtDestinatario->setText(e.destino);
    lbledtPorta->setText(e.porta);
    lbledtSMTPHost->setText(e.host);
    CheckBoxEnviaremail->setChecked(e.enviar);
    CheckBoxSalvarSenha->setChecked(e.salvaSenha);
    chckbxAutenticacao->setChecked(e.autentica);
}

void TfrmAgendador::emailClick(bool on)
{
    leCamposEmail();
    mudou();
    if (!on)
        return;
    CampoEmail campo = CampoEmail::Nenhum;
    const QString erro = verificaEmail(m_agenda.email, &campo);
    if (erro.isEmpty())
        return;
    CheckBoxEnviaremail->setChecked(false);
    m_agenda.email.enviar = false;
    messages().warning(erro);
    QLineEdit* foco = campo == CampoEmail::Usuario ? lbledtUsuario
                      : campo == CampoEmail::Senha ? lbledtSenha
                      : campo == CampoEmail::Porta ? lbledtPorta
                      : campo == CampoEmail::Host  ? lbledtSMTPHost
                      : campo == CampoEmail::Destino ? lbledtDestinatario : nullptr;
    if (foco)
        foco->setFocus();
}

void TfrmAgendador::emailTeste()
{
    leCamposEmail();
    const ConfigEmail& e = m_agenda.email;
    if (e.usuario.isEmpty() || e.destino.isEmpty() || e.senha.isEmpty() || e.porta.isEmpty() || e.host.isEmpty()) {
        messages().warning(tr_("Faltam dados"));
        return;
    }
    BtnEnviaEmailTeste->setEnabled(false);
    StatusEmail->setText(tr_("Enviando email..."));
    EnviaEmailEmSegundoPlano(e, textoEmailTeste(), this, [this](bool ok, QString erro) {
        BtnEnviaEmailTeste->setEnabled(true);
        if (ok) {
            StatusEmail->setText(tr_("Enviado com sucesso"));
        } else {
            StatusEmail->setText(tr_("Falha no envio"));
            messages().warning(tr_("Falha no envio") + QStringLiteral(": ") + erro);
        }
    }, certificadosEmail);
}

// ---- Document ---------------------------------------------------------------------------------

bool TfrmAgendador::Abre_Agenda()
{
    QString erro;
    if (!m_agenda.abre(NomedaTabela, &erro)) {
        StPanelInf->setText(erro);
        return false;
    }
    QString aviso;
    CofreSenha cofre(m_pastaConfig);
    m_agenda.leSenha(cofre, &aviso);
    StatusEmail->setText(aviso);
    m_agenda.reiniciaRestantes(relogio());
    setFonte(m_agenda.fonteNome, m_agenda.fonteTamanho);
    mostraCamposEmail();
    mostraTudo();
    m_salvou = true;
    tlbtnSalvar->setEnabled(false);
    return true;
}

bool TfrmAgendador::Salva(const QString& caminho)
{
    leCamposEmail();
    QString aviso, erro;
    CofreSenha cofre(m_pastaConfig);
    m_agenda.guardaSenha(cofre, &aviso);
    StatusEmail->setText(aviso);
    if (!m_agenda.salva(caminho, &erro)) {
        messages().warning(erro);
        return false;
    }
    NomedaTabela = caminho;
    m_salvou = true;
    tlbtnSalvar->setEnabled(false);
    return true;
}

void TfrmAgendador::salvarClick()
{
    QString erro;
    QStringList avisos;
    if (!m_agenda.valida(&erro, &avisos)) {
        messages().warning(erro);
        return;
    }
    for (const QString& a : avisos)
        messages().warning(a);
    const QString caminho = dialogoSalvarAgenda ? dialogoSalvarAgenda(NomedaTabela.isEmpty() ? m_agenda.base() : NomedaTabela)
                                                : QString();
    if (!caminho.isEmpty())
        Salva(caminho);
}

void TfrmAgendador::abrirClick()
{
    FormClose();
    const QString caminho = dialogoAbrirAgenda ? dialogoAbrirAgenda(m_agenda.base()) : QString();
    if (caminho.isEmpty())
        return;
    NomedaTabela = caminho;
    Abre_Agenda();
}

void TfrmAgendador::FormClose()
{
    if (m_salvou)
        return;
    if (messages().question(tr_("Salvar as Alterações"), false, tr_("A Tabela do Agendador foi alterada")) == Resposta::Sim)
        salvarClick();
}

void TfrmAgendador::setFonte(const QString& nome, int tamanho)
{
    QFont f(nome, tamanho);
    m_agenda.fonteNome = nome;
    m_agenda.fonteTamanho = tamanho;
    GridAgenda->setFont(f);
    StringGridStatus->setFont(f);
    GridAgenda->resizeColumnsToContents();
    StringGridStatus->resizeRowsToContents();
}

// ---- Running ----------------------------------------------------------------------------------

bool TfrmAgendador::Rodando() const { return BtnPlay->isChecked(); }

void TfrmAgendador::setRodando(bool rodando) { BtnPlay->setChecked(rodando); }

QStringList* TfrmAgendador::LStatus() { return Rodando() ? &m_exec->LStatus : nullptr; }

void TfrmAgendador::playClick(bool down)
{
    if (down && !m_salvou) {
        QSignalBlocker b(BtnPlay);
        BtnPlay->setChecked(false);
        salvarClick();
        return;
    }
    defineTexto(BtnPlay, down ? "Pausa" : "Inicia");
    if (down) {
        m_agenda.inicia(relogio());
        m_timer->start();
        m_bomba->start();
    } else {
        m_agenda.pausa();
        m_timer->stop();
        m_bomba->stop();
    }
    BtnLerAgora->setEnabled(down);
    emit rodandoMudou(down);
}

void TfrmAgendador::tick()
{
    m_agenda.tick(relogio());
    mostraRestantes();
}

void TfrmAgendador::bomba()
{
    if (m_executando || !m_host || m_agenda.fila.isEmpty())
        return;
    m_executando = true;
    m_exec->ExecutaAgenda();
    m_executando = false;
    mostraStatus();
}

void TfrmAgendador::closeEvent(QCloseEvent* e)
{
    e->ignore();
    hide();
}

void TfrmAgendador::Traduz()
{
    retraduzJanela(this);
    m_paginas->setTabText(0, tr_("Tabela"));
    m_paginas->setTabText(1, tr_("Status"));
    m_paginas->setTabText(2, tr_("Notificações"));
    QStringList h, hs;
    for (const char* c : kCabecalhos)
        h << (QByteArray(c) == "Arquivo" ? QStringLiteral("Arquivo") : tr_(c));
    for (const char* c : kCabecalhosStatus)
        hs << tr_(c);
    GridAgenda->setHorizontalHeaderLabels(h);
    StringGridStatus->setHorizontalHeaderLabels(hs);
    mostraTudo();
    mostraStatus();
}

} // namespace koru
