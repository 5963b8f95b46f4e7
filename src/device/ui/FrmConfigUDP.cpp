/*
 * Builds the ZR450 set-up window and carries data both ways between its controls and the model
 * m_rede. Edits and clicks go to the model; it answers through the RedeZR450Host methods, which
 * fill the fields, buttons, status text and progress bar. The field connections use signals that
 * setText() and setChecked() do not raise, so showing a record never writes back to it. Requests
 * from the link come in through the RedeHost methods and run with PedidoDoUsuario false.
 */
#include "device/ui/FrmConfigUDP.h"

#include "device/LinkColetor.h"
#include "platform/Translate.h"

#include <QScopedValueRollback>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QRegularExpressionValidator>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace koru {

namespace {

// The pattern also accepts an unfinished address, since the dotted groups and the last number are
// optional: "192.168." passes, while "256" is refused. EnderecoDoTexto therefore judges the text
// again on each edit.
QLineEdit* editorIp(QWidget* pai)
{
    auto* e = new QLineEdit(pai);
    static const QRegularExpression ip(QStringLiteral("^((25[0-5]|2[0-4][0-9]|1?[0-9]?[0-9])\\.){0,3}(25[0-5]|2[0-4][0-9]|1?[0-9]?[0-9])?$"));
    e->setValidator(new QRegularExpressionValidator(ip, e));
    // Four numbers of three digits and three dots make 15.
    e->setMaxLength(15);
    return e;
}

QToolButton* botao(QWidget* pai)
{
    auto* b = new QToolButton(pai);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setAutoRaise(true);
    return b;
}

} // namespace

TfrmConfigUDP::TfrmConfigUDP(QWidget* parent) : QWidget(parent), m_rede(*this)
{
    setObjectName(QStringLiteral("frmConfigUDP"));
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);

    // The tool bar: every button shown in full, whatever the language.
    auto* barra = new QHBoxLayout;
    barra->setContentsMargins(4, 4, 4, 0);
    btnDiscover = botao(this);
    btnAplicar = botao(this);
    btnUpdate = botao(this);
    btnFactoryReset = botao(this);
    btnResetRemoto = botao(this);
    for (QToolButton* b : {btnDiscover, btnAplicar, btnUpdate, btnFactoryReset, btnResetRemoto})
        barra->addWidget(b);
    barra->addStretch();
    raiz->addLayout(barra);

    auto* grupo = new QGroupBox(this);
    auto* grade = new QGridLayout(grupo);
    IPAddress = editorIp(grupo);
    IPMask = editorIp(grupo);
    IPGateway = editorIp(grupo);
    IPDNS1 = editorIp(grupo);
    IPDNS2 = editorIp(grupo);
    edtNetBiosName = new QLineEdit(grupo);
    edtNetBiosName->setMaxLength(16);
    // One byte per character in the record: printable ASCII only.
    edtNetBiosName->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^[\\x20-\\x7E]{0,16}$")), edtNetBiosName));
    edtMACAddress = new QLineEdit(grupo);
    edtMACAddress->setReadOnly(true);
    EdtPort = new QLineEdit(grupo);
    EdtPort->setValidator(new QIntValidator(0, 65535, EdtPort));
    chckbxDHCP = new QCheckBox(grupo);
    // This order sets the grid rows and the order of m_rotulos, which Traduz() pairs by index with
    // its own list of texts. Change both together.
    const QList<QWidget*> campos{IPAddress, IPMask, IPGateway, IPDNS1, IPDNS2, edtNetBiosName, edtMACAddress, EdtPort};
    for (int i = 0; i < campos.size(); ++i) {
        auto* r = new QLabel(grupo);
        r->setBuddy(campos[i]);
        m_rotulos << r;
        grade->addWidget(r, i, 0);
        grade->addWidget(campos[i], i, 1, 1, 2);
    }
    grade->addWidget(chckbxDHCP, campos.size(), 1, 1, 2);
    auto* navegacao = new QHBoxLayout;
    UPDownAnterior = new QToolButton(grupo);
    UPDownAnterior->setArrowType(Qt::LeftArrow);
    UPDownProximo = new QToolButton(grupo);
    UPDownProximo->setArrowType(Qt::RightArrow);
    LabelIndice = new QLabel(grupo);
    LabelIndice->setMinimumWidth(50);
    LabelIndice->setAlignment(Qt::AlignCenter);
    BtnUsarEsse = new QToolButton(grupo);
    navegacao->addWidget(UPDownAnterior);
    navegacao->addWidget(LabelIndice);
    navegacao->addWidget(UPDownProximo);
    navegacao->addStretch();
    navegacao->addWidget(BtnUsarEsse);
    grade->addLayout(navegacao, campos.size() + 1, 0, 1, 3);
    grade->setColumnStretch(1, 1);
    auto* meio = new QVBoxLayout;
    meio->setContentsMargins(8, 8, 8, 8);
    meio->addWidget(grupo);
    raiz->addLayout(meio);

    auto* status = new QStatusBar(this);
    status->setSizeGripEnabled(false);
    ProgressStatus = new QProgressBar(status);
    ProgressStatus->setMaximumWidth(140);
    // Idle is 0 of 1, because Qt shows a busy bar for a range of 0 to 0.
    ProgressStatus->setRange(0, 1);
    ProgressStatus->setValue(0);
    pnl1 = new QLabel(status);
    // Characters such as < in a status are shown as they are, not read as markup.
    pnl1->setTextFormat(Qt::PlainText);
    status->addWidget(ProgressStatus);
    status->addWidget(pnl1, 1);
    raiz->addWidget(status);

    // Edits of the fields go into the shown record.
    auto enderecoEditado = [this](QLineEdit* e, void (RedeZR450::*f)(quint32)) {
        connect(e, &QLineEdit::textEdited, this, [this, f](const QString& t) {
            quint32 v = 0;
            // Text that does not parse leaves the record's previous value in place.
            if (EnderecoDoTexto(t, v))
                (m_rede.*f)(v);
        });
    };
    // The NetBIOS name has no such connection; btnAplicarClick() hands its text over when the
    // changes are applied.
    enderecoEditado(IPAddress, &RedeZR450::IPAddressChange);
    enderecoEditado(IPMask, &RedeZR450::IPMaskChange);
    enderecoEditado(IPGateway, &RedeZR450::IPGatewayChange);
    enderecoEditado(IPDNS1, &RedeZR450::IPDNS1Change);
    enderecoEditado(IPDNS2, &RedeZR450::IPDNS2Change);
    connect(EdtPort, &QLineEdit::textEdited, this, [this](const QString& t) { m_rede.EdtPortChange(t); });
    connect(chckbxDHCP, &QCheckBox::clicked, this, [this](bool m) { m_rede.chckbxDHCPClick(m); });
    connect(UPDownAnterior, &QToolButton::clicked, this, [this] { m_rede.UPDownDownLeftClick(); });
    connect(UPDownProximo, &QToolButton::clicked, this, [this] { m_rede.UPDownUpRightClick(); });
    connect(BtnUsarEsse, &QToolButton::clicked, this, &TfrmConfigUDP::BtnUsarEsseClick);
    connect(btnDiscover, &QToolButton::clicked, this, &TfrmConfigUDP::btnDiscoverClick);
    connect(btnAplicar, &QToolButton::clicked, this, &TfrmConfigUDP::btnAplicarClick);
    connect(btnUpdate, &QToolButton::clicked, this, &TfrmConfigUDP::btnUpdateClick);
    connect(btnFactoryReset, &QToolButton::clicked, this, &TfrmConfigUDP::btnFactoryResetClick);
    connect(btnResetRemoto, &QToolButton::clicked, this, &TfrmConfigUDP::btnResetRemotoClick);

    // Traduz() comes last, since it also fixes the window's size from the finished contents.
    botoes(m_rede.botoesAtuais());
    limpaCampos();
    Traduz();
}

TfrmConfigUDP::~TfrmConfigUDP() = default;

void TfrmConfigUDP::Traduz()
{
    setWindowTitle(tr_("Configuração ZR450"));
    btnDiscover->setText(tr_("Procurar"));
    btnAplicar->setText(tr_("Aplicar Mudanças"));
    btnUpdate->setText(tr_("Atualizar ZR450"));
    btnFactoryReset->setText(tr_("Padrão de Fábrica"));
    btnResetRemoto->setText(tr_("Reset Remoto"));
    BtnUsarEsse->setText(tr_("Usar Esse"));
    chckbxDHCP->setText(tr_("Habilitar DHCP"));
    const char* rotulos[] = {"Endereço IP:", "Máscara:", "Gateway:", "DNS Primário:", "DNS Secundário:", "Nome NetBIOS:",
                             "Endereço MAC:", "Porta:"};
    for (int i = 0; i < m_rotulos.size(); ++i)
        m_rotulos[i]->setText(tr_(rotulos[i]));
    // A fixed border: the window takes the size its contents need in this language.
    setMinimumSize(0, 0);
    // An earlier call left both limits equal through setFixedSize(); lifting them lets the size
    // change with the language.
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // Recomputes the layout now, so that sizeHint() counts the new texts.
    layout()->activate();
    // A hint of 380 x 300 becomes 420 x 300; one of 500 x 300 stays.
    setFixedSize(sizeHint().expandedTo(QSize(420, 0)));
}

void TfrmConfigUDP::mostraJanelaRede()
{
    // In an MDI area the frame around this widget is what must be shown and raised. Without such a
    // parent the cast gives null and the widget itself is used.
    QWidget* janela = qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this;
    janela->show();
    janela->raise();
    janela->activateWindow();
}

void TfrmConfigUDP::closeEvent(QCloseEvent* e)
{
    // Created once: closing only hides it.
    e->ignore();
    // Hiding only this widget would leave its empty MDI frame on screen.
    QWidget* janela = qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this;
    janela->hide();
}

void TfrmConfigUDP::btnAplicarClick() { m_rede.RzToolButton2Click(edtNetBiosName->text()); }

void TfrmConfigUDP::btnResetRemotoClick()
{
    // Restarts the address held by the link, which need not be that of the record shown. Without a
    // link nothing happens.
    if (m_link)
        m_rede.ResetZR450(m_link->IPAddressMain);
}

void TfrmConfigUDP::BtnUsarEsseClick()
{
    if (!m_link)
        return;
    // Taken from the controls, not the record, so typed text that was not applied counts too. The
    // signal follows once all three are set, so receivers see them together.
    m_link->IPAddressMain = IPAddress->text();
    m_link->EditPortaRede = EdtPort->text();
    m_link->EditNomeIP = edtNetBiosName->text();
    emit coletorEscolhido();
}

void TfrmConfigUDP::btnUpdateClick() { m_rede.btnUpdateClick(); }

// ---- What the model shows ----------------------------------------------------------------------

void TfrmConfigUDP::mostraRegistro(const APPCONFIG& r, int indice, int total)
{
    IPAddress->setText(GetIpAddress(r.MyIPAddr));
    IPMask->setText(GetIpAddress(r.MyMask));
    IPGateway->setText(GetIpAddress(r.MyGateway));
    IPDNS1->setText(GetIpAddress(r.PrimaryDNSServer));
    IPDNS2->setText(GetIpAddress(r.SecondaryDNSServer));
    // The dashes are widened for display only; the field is read-only.
    edtMACAddress->setText(GetMacAddress(r.MyMACAddr).replace(QLatin1Char('-'), QStringLiteral(" - ")));
    edtNetBiosName->setText(r.nome());
    EdtPort->setText(QString::number(r.MyPort));
    chckbxDHCP->setChecked(r.dhcp());
    // indice counts from 0, so the first of three shows as "1 / 3".
    LabelIndice->setText(QStringLiteral("%1 / %2").arg(indice + 1).arg(total));
}

void TfrmConfigUDP::limpaCampos()
{
    // Runs from the constructor and whenever the model asks its host for empty fields.
    for (QLineEdit* e : {IPAddress, IPMask, IPGateway, IPDNS1, IPDNS2})
        e->setText(QStringLiteral("0.0.0.0"));
    for (QLineEdit* e : {edtNetBiosName, edtMACAddress, EdtPort})
        e->clear();
    chckbxDHCP->setChecked(false);
    LabelIndice->clear();
}

void TfrmConfigUDP::status(const QString& s)
{
    pnl1->setText(s);
    emit statusMudou(s);
}

void TfrmConfigUDP::progresso(qint64 feito, qint64 total)
{
    // Kept in kilobytes: the bar counts in int.
    ProgressStatus->setTextVisible(total > 0);
    // A total of 1536000 bytes gives a range of 0 to 1500, and 768000 done stands at 750. The
    // minimum of 1 avoids the busy bar when total is 0 or negative.
    ProgressStatus->setRange(0, int(std::max<qint64>(1, total / 1024)));
    // Capped at total, because QProgressBar ignores a value outside its range.
    ProgressStatus->setValue(int(std::min(feito, total) / 1024));
}

void TfrmConfigUDP::botoes(const BotoesRede& b)
{
    // Both arrows share one flag; BtnUsarEsse has none and is left as it is.
    btnDiscover->setEnabled(b.discover);
    btnAplicar->setEnabled(b.aplicar);
    btnUpdate->setEnabled(b.update);
    UPDownAnterior->setEnabled(b.upDown);
    UPDownProximo->setEnabled(b.upDown);
    btnFactoryReset->setEnabled(b.factoryReset);
    btnResetRemoto->setEnabled(b.resetRemoto);
}

void TfrmConfigUDP::descobreRede()
{
    // Holds the flag false during this call and restores its earlier value on return, so later
    // clicks keep their own setting.
    const QScopedValueRollback<bool> semCaixa(m_rede.PedidoDoUsuario, false);
    m_rede.btnDiscoverClick();
}

void TfrmConfigUDP::resetRemoto(const QString& ip)
{
    // Same guard as in descobreRede(). The address comes from the caller, so no link is needed.
    const QScopedValueRollback<bool> semCaixa(m_rede.PedidoDoUsuario, false);
    m_rede.ResetZR450(ip);
}

} // namespace koru
