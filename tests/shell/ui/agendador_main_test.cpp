// The scheduler inside the main window: due configurations opened, read from the fake collector
// over loopback TCP by the real acquisition, their findings listed and mailed to a local SMTPS
// server, and saved; a networked collector that does not answer reset once and read again; the
// speed window measured into the frames or the row postponed; start and pause taking the read
// controls away and giving them back. No box is shown, and no outside request runs half-way
// through a run.
#include "ShellTeste.h"

#include "balancing/ui/FrmOrbita.h"
#include "channel/ui/FrmCanal.h"
#include "device/LinkColetor.h"
#include "device/RedeZR450.h"
#include "device/ui/FrmConfigUDP.h"
#include "frame/ui/FrameSinalWidget.h"
#include "platform/FormatSettings.h"
#include "platform/IniFile.h"
#include "platform/Translate.h"
#include "routes/ui/FrmAgendador.h"
#include "shell/PortaoExterno.h"
#include "shell/ui/FormMain.h"
#include "shell/ui/PainelDirBase.h"
#include "shell/ui/Programa.h"
#include "support/Aguarda.h"
#include "support/DecimaisScope.h"
#include "support/FakeCollectorTransportes.h"
#include "support/FakeRedeUdp.h"
#include "support/ServidorSmtpsTeste.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QScreen>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace koru;
using namespace koru::teste;

namespace {

// An acquisition command of collector input n (1-based): six digits, the first the input - 1.
bool aquisicaoDaEntrada(const QString& c, int n)
{
    static const QRegularExpression seis(QStringLiteral("^\\d{6}$"));
    return seis.match(c).hasMatch() && c.at(0).digitValue() == n - 1;
}

// A session of the program on a collector over loopback TCP, with a configuration "Motor/Bomba"
// of two channel windows (inputs 1 and 2, one tab each, the overall band's levels far below the
// signal) saved and closed again.
struct Sessao {
    Usuario u;
    ScriptedMessages msg;
    RoteiroDialogos dialogos;
    FormatSettingsScope fs{QLatin1Char(',')};
    DecimaisScope decimais{2};
    FakeCollectorTcp tcp;
    QTcpServer internet;  // stands for the internet the link checks before it takes that link
    std::unique_ptr<TFormMain> m;
    TfrmAgendador* w = nullptr;
    QString bomba;

    explicit Sessao(Conexao conexao)
    {
        setCatalogueFolder(QStringLiteral(KORU_LOCALE_DIR));
        EXPECT_TRUE(tcp.escuta());
        EXPECT_TRUE(internet.listen(QHostAddress::LocalHost));
        m = IniciaKoru({});
        m->RespondeDialogo = dialogos.responde();
        m->resize(1400, 900);
        LinkColetor& l = *m->Link;
        l.setTempos(TemposCurtos());
        l.HostVerificaInternet = QStringLiteral("127.0.0.1");
        l.PortaVerificaInternet = internet.serverPort();
        l.conexao = conexao;
        m->IPAddressMain->setText(QStringLiteral("127.0.0.1"));
        m->EditInternet->setText(QStringLiteral("127.0.0.1"));
        m->EditPortaRede->setText(QString::number(tcp.porta()));
        l.IPAddressMain = l.EditInternet = QStringLiteral("127.0.0.1");
        l.EditPortaRede = m->EditPortaRede->text();
        EXPECT_TRUE(l.ConectaRede());
        EXPECT_TRUE(ate([&] { return l.Versao_Hardware == 12; }));

        for (int i = 0; i < 2; ++i) {
            m->actNovaJanela->trigger();
            TFrmCanal& j = *m->Janela(i);
            j.SetNrCanal(i + 1);
            j.SetEditNomeCanal(i == 0 ? QStringLiteral("Mancal LA") : QStringLiteral("Mancal LOA"));
            j.CheckBoxGanhoAuto->setChecked(false);
            TFrameSinalWidget& f = *j.Frame(0);
            f.BtnNormaImagem = 38;
            f.ComboBoxFiltro = 3;
            f.ComboBoxLinhas = 0;
            f.SpinEditMedia = 1;
            f.SetNorma();
            f.IndexFreqAnt = f.Norma.IndexFreq;
            f.IndexPontosAnt = f.Norma.IndexPontos;
            f.Alarme.Ativo[0] = i == 0;
            f.Alarme.Nivel1[0] = 0.001f;
            f.Alarme.Nivel2[0] = 0.002f;
            f.SetAlarme();
            f.AtualizaControles();
        }
        bomba = u.motor + QStringLiteral("/Bomba.CFG9");
        m->PanelDirBaseDrop->selecionaPasta(u.motor);
        dialogos.respostas = {bomba};
        m->MenuSalvaConfig->trigger();
        EXPECT_TRUE(QFileInfo::exists(bomba));
        m->FechaTodas();
        EXPECT_EQ(m->Canais.Quantidade(), 0);
        msg.clear();
        tcp.coletor.comandos.clear();

        w = qobject_cast<TfrmAgendador*>(m->Ferramentas.at(QStringLiteral("TfrmAgendador")).janela());
        EXPECT_TRUE(w);
        // One interval row of an hour on the configuration; "Ler Agora" queues it at the next tick.
        LinhaAgenda& r = w->agenda().linhas[0];
        r.ativo = true;
        r.arquivo = QStringLiteral("Motor\\Bomba.CFG9");
        r.hora = QStringLiteral("01:00:00");
        w->agenda().reiniciaRestantes(QDateTime::currentDateTime());
    }
    ~Sessao()
    {
        w->setRodando(false);
        m->FechaSemPerguntas();
        setLanguage(QStringLiteral("pt"));
    }
    // "Ler Agora" on the row, then the run's end.
    bool executa()
    {
        w->agenda().lerAgora(0);
        return ate([&] { return !w->agenda().fila.isEmpty(); }, 5000)
               && ate([&] { return w->agenda().fila.isEmpty(); }, 20000);
    }
    QStringList estados() const
    {
        QStringList r;
        for (const LinhaStatus& l : w->execucao().status)
            r << l.status;
        return r;
    }
};

} // namespace

// Over the internet link: the first channel's collector stays silent through every try of its
// average, is reset once over the network and read again; the second channel failing then is
// "Não Lido" at once. The finding of the first is listed and mailed; the reading is saved.
TEST(AgendadorMain, ExecucaoComResetEEmail)
{
    Sessao s(Conexao::Internet);
    TFormMain& m = *s.m;
    TfrmAgendador& w = *s.w;

    // The collectors' network segment: the reset goes to the collector at the internet address.
    QList<QHostAddress> enderecos{QHostAddress(QStringLiteral("127.0.0.2")), QHostAddress(QStringLiteral("127.0.0.1"))};
    const quint16 portaUdp = PortaUdpLivre(enderecos);
    ASSERT_NE(portaUdp, 0);
    FakeSegmentoUdp segmento;
    ASSERT_TRUE(segmento.abre(enderecos[0], portaUdp));
    FakeColetorUdp coletorUdp(enderecos[1], RegistroTeste(QStringLiteral("127.0.0.1"), 0x31));
    ASSERT_TRUE(coletorUdp.abre(portaUdp));
    segmento.adiciona(&coletorUdp);
    ParametrosRede p;
    p.broadcast = enderecos[0];
    p.portaUdp = portaUdp;
    p.portaLocalAplicar = 0;
    p.pausaReabre = 0;
    m.frmConfigUDP->rede().setParametros(p);

    ServidorSmtpsTeste smtp;
    ASSERT_TRUE(smtp.abre());
    w.certificadosEmail = smtp.arquivoCertificado();
    ConfigEmail& e = w.agenda().email;
    e.enviar = true;
    e.usuario = QStringLiteral("a@b.test");
    e.senha = QStringLiteral("segredo");
    e.destino = QStringLiteral("c@d.test");
    e.porta = QString::number(smtp.porta());
    e.host = QStringLiteral("127.0.0.1");

    // Every try of the first average gets its echo and then silence; once the collector has been
    // reset, the second input's acquisition does the same. An outside request arriving in the
    // middle of the run waits for its end.
    s.tcp.coletor.opcoes.mediasMudas = m.Link->TentativasMedia;
    bool pedido = false, pedidoNoMeio = false;
    int pedidoComFila = -1;
    s.tcp.coletor.aoComando = [&](const QString& c) {
        if (aquisicaoDaEntrada(c, 2))
            s.tcp.coletor.opcoes.mudoAposEco = true;
        if (aquisicaoDaEntrada(c, 1) && !pedido) {
            pedido = true;
            m.Portao->Entrega([&] {
                pedidoNoMeio = m.Canais.Quantidade() == 0 || m.Adquirindo();
                pedidoComFila = int(w.agenda().fila.size());
            });
        }
    };

    w.setRodando(true);
    ASSERT_TRUE(s.executa());
    EXPECT_TRUE(s.msg.shown().isEmpty()) << s.msg.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(m.NomeConfig(), s.bomba);
    ASSERT_EQ(m.Canais.Quantidade(), 2);

    // One reset, to the collector at the internet address; the first input asked again after it.
    EXPECT_TRUE(ate([&] { return coletorUdp.reinicios == 1; }));
    EXPECT_EQ(s.tcp.coletor.comandos.filter(QRegularExpression(QStringLiteral("^0\\d{5}$"))).size(),
              m.Link->TentativasMedia + 1);
    // The first channel read and saved, its finding listed; the second not read.
    TFrameSinalWidget& f0 = *m.Janela(0)->Frame(0);
    TFrameSinalWidget& f1 = *m.Janela(1)->Frame(0);
    EXPECT_FALSE(f0.Sinal_Lido);
    EXPECT_TRUE(QFileInfo(f0.NomeArquivoSinal).isFile());
    EXPECT_EQ(f0.LinhasDadosTendencia(), 1);
    EXPECT_EQ(f1.LinhasDadosTendencia(), 0);
    EXPECT_EQ(m.Janela(1)->windowTitle(), QStringLiteral("Mancal LOA - Não Lido"));
    EXPECT_EQ(s.estados(), (QStringList{"Alarme 2", "Não Lido"}));
    const LinhaStatus& achado = w.execucao().status.at(0);
    EXPECT_EQ(achado.monitor, QStringLiteral("Motor\\Bomba.CFG9"));
    EXPECT_EQ(achado.canal, QStringLiteral("Mancal LA"));
    EXPECT_EQ(achado.ala2, QStringLiteral("0,00"));

    // One e-mail for the one finding, from the user to the recipient in copy.
    ASSERT_TRUE(ate([&] { return smtp.mensagens.size() == 1; }, 10000));
    // Quoted-printable: soft line breaks joined.
    const QByteArray corpo = QByteArray(smtp.mensagens[0].dados).replace("=\r\n", "");
    EXPECT_TRUE(corpo.contains("Motor\\Bomba.CFG9, canal Mancal LA detectou Alarme 2 na banda")) << corpo.toStdString();
    EXPECT_EQ(smtp.mensagens[0].para, QList<QByteArray>{"<c@d.test>"});

    // The request waited for the end of the run (the head gone).
    ASSERT_TRUE(ate([&] { return pedidoComFila >= 0; }));
    EXPECT_FALSE(pedidoNoMeio);
    EXPECT_EQ(pedidoComFila, 0);
    EXPECT_FALSE(m.AbrindoConfig());

    // The grids' font goes into the settings, written at the end.
    w.setFonte(QStringLiteral("DejaVu Sans"), 13);
    EXPECT_EQ(m.Ini.Agendador.FonteSize, 13);

    // An ordered shutdown (a signal) asks nothing about the agenda's unsaved changes.
    w.setRodando(false);
    w.findChild<QTableWidget*>(QStringLiteral("GridAgenda"))->item(0, 3)->setText(QStringLiteral("100"));
    ASSERT_FALSE(w.SalvouMudancas());
    s.msg.clear();
    m.FechaSemPerguntas();
    EXPECT_TRUE(s.msg.shown().isEmpty()) << s.msg.texts().join(QLatin1Char('|')).toStdString();
    const IniFile ini(s.u.amb.ini());
    EXPECT_EQ(ini.ReadString(QStringLiteral("Agendador"), QStringLiteral("FonteSize")), QStringLiteral("13"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Agendador"), QStringLiteral("FonteName")), QStringLiteral("DejaVu Sans"));
}

// A speed window of 1000 to 2000 RPM at 2500 RPM postpones the row: nothing read or saved. Only
// a maximum of 3000: the speed measured on input 3 goes into every channel window and every
// frame's reading, the one without a once-per-revolution input too. Starting takes every read
// control away (and continuous reading up); pausing gives them back.
TEST(AgendadorMain, FaixaDeRotacaoEControlesDeLeitura)
{
    Sessao s(Conexao::Intranet);
    TFormMain& m = *s.m;
    TfrmAgendador& w = *s.w;
    m.BtnOrbita->click();
    ASSERT_TRUE(m.FrmOrbita && m.FrmOrbita->BtnLerOrbita->isEnabled());
    m.BtnRepeatBotao->setChecked(true);

    LinhaAgenda& r = w.agenda().linhas[0];
    r.rpmMin = QStringLiteral("1000");
    r.rpmMax = QStringLiteral("2000");
    r.adiar = QStringLiteral("00:07:00");
    r.canalRpm = QStringLiteral("3");
    bool abrindoNaRotacao = false;
    s.tcp.coletor.aoComando = [&](const QString& c) {
        if (c == QLatin1String("CPM"))
            abrindoNaRotacao = m.AbrindoConfig();
    };

    w.setRodando(true);
    EXPECT_FALSE(m.BtnRepeatBotao->isChecked());
    EXPECT_FALSE(m.BtnRepeatBotao->isEnabled());
    EXPECT_FALSE(m.BtnParar->isEnabled());
    EXPECT_FALSE(m.BtnLerTodosCanais->isEnabled());
    EXPECT_FALSE(m.FrmOrbita->BtnLerOrbita->isEnabled());

    ASSERT_TRUE(s.executa());
    EXPECT_TRUE(s.msg.shown().isEmpty()) << s.msg.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(s.tcp.coletor.comandos.contains(QStringLiteral("NIVEL27")));
    EXPECT_TRUE(s.tcp.coletor.comandos.contains(QStringLiteral("CPM")));
    EXPECT_TRUE(abrindoNaRotacao);
    EXPECT_FALSE(m.AbrindoConfig());
    EXPECT_TRUE(s.tcp.coletor.comandos.filter(QRegularExpression(QStringLiteral("^\\d{6}$"))).isEmpty());
    EXPECT_EQ(r.restante, QStringLiteral("00:07:00"));
    EXPECT_TRUE(s.estados().isEmpty());
    ASSERT_EQ(m.Canais.Quantidade(), 2);
    EXPECT_EQ(m.Janela(0)->Frame(0)->LinhasDadosTendencia(), 0);
    // The channel windows opened by the run have their read controls off as well.
    EXPECT_FALSE(m.Janela(0)->BtnLerCanal->isEnabled());
    EXPECT_FALSE(m.BtnLerTodosCanais->isEnabled());

    r.rpmMin.clear();
    r.rpmMax = QStringLiteral("3000");
    ASSERT_TRUE(s.executa());
    EXPECT_TRUE(s.msg.shown().isEmpty()) << s.msg.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(s.estados(), QStringList{"Alarme 2"});
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        TFrmCanal& j = *m.Janela(i);
        EXPECT_EQ(j.EditRPMEdit->text(), QStringLiteral("2500,00"));
        EXPECT_NEAR(j.Frame(0)->Dados.RPM, 2500.0f, 0.01f);
        EXPECT_EQ(j.Frame(0)->LinhasDadosTendencia(), 1);
        EXPECT_FALSE(j.Frame(0)->Sinal_Lido);
    }

    // A temperature required and none measured: said as a row, nothing saved, no box. Paused
    // while the first channel is read, the run reads no further channel, still tries its save,
    // and the read controls come back only at its end.
    m.BtnHabTermometro->setChecked(true);
    m.Link->TemperaturaMain = 0;
    w.execucao().status.clear();
    auto leiturasEntrada2 = [&] { return s.tcp.coletor.comandos.filter(QRegularExpression(QStringLiteral("^1\\d{5}$"))).size(); };
    const qsizetype entrada2 = leiturasEntrada2();
    bool lerNoMeio = true;
    s.tcp.coletor.aoComando = [&](const QString& c) {
        if (aquisicaoDaEntrada(c, 1) && w.Rodando()) {
            w.setRodando(false);
            lerNoMeio = m.BtnLerTodosCanais->isEnabled() || m.FrmOrbita->BtnLerOrbita->isEnabled()
                        || m.Janela(0)->BtnLerCanal->isEnabled();
        }
    };
    ASSERT_TRUE(s.executa());
    EXPECT_FALSE(lerNoMeio);
    EXPECT_EQ(leiturasEntrada2(), entrada2);
    EXPECT_TRUE(s.msg.shown().isEmpty()) << s.msg.texts().join(QLatin1Char('|')).toStdString();
    // Paused, the frames list no findings any more.
    EXPECT_EQ(s.estados(), QStringList{"Falta Medida Temperatura"});
    EXPECT_EQ(m.Janela(0)->Frame(0)->LinhasDadosTendencia(), 1);
    m.BtnHabTermometro->setChecked(false);

    w.setRodando(false);
    EXPECT_TRUE(m.BtnRepeatBotao->isEnabled());
    EXPECT_TRUE(m.BtnParar->isEnabled());
    EXPECT_TRUE(m.BtnLerTodosCanais->isEnabled());
    EXPECT_TRUE(m.Janela(0)->BtnLerCanal->isEnabled());
    EXPECT_TRUE(m.FrmOrbita->BtnLerOrbita->isEnabled());
}

// A head that cannot be opened (a corrupt document) is tried twice, its warnings listed as rows,
// then it leaves the queue "Não Lido": nothing read or saved, no box, the configuration open
// before stays open and unchanged.
TEST(AgendadorMain, CabecaQueNaoAbre)
{
    Sessao s(Conexao::Intranet);
    TFormMain& m = *s.m;
    TfrmAgendador& w = *s.w;
    ASSERT_TRUE(m.AbreConfig(s.bomba));
    QFile bomba(s.bomba);
    ASSERT_TRUE(bomba.open(QIODevice::ReadOnly));
    const QByteArray antes = bomba.readAll();
    bomba.close();
    QFile ruim(s.u.motor + QStringLiteral("/Ruim.CFG9"));
    ASSERT_TRUE(ruim.open(QIODevice::WriteOnly));
    ruim.write("{\"Canais\": [");
    ruim.close();
    s.msg.clear();
    s.tcp.coletor.comandos.clear();

    w.agenda().fila << EntradaFila{QStringLiteral("Motor\\Ruim.CFG9"), 0};
    w.setRodando(true);
    ASSERT_TRUE(ate([&] { return w.agenda().fila.isEmpty(); }, 5000));
    EXPECT_TRUE(s.msg.shown().isEmpty()) << s.msg.texts().join(QLatin1Char('|')).toStdString();
    const QStringList estados = s.estados();
    ASSERT_EQ(estados.size(), 3) << estados.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(estados[0].startsWith(QStringLiteral("Arquivo Corrompido")));
    EXPECT_EQ(estados[1], estados[0]);
    EXPECT_EQ(estados[2], QStringLiteral("Não Lido"));
    EXPECT_EQ(w.execucao().status.last().monitor, QStringLiteral("Motor\\Ruim.CFG9"));
    EXPECT_EQ(m.NomeConfig(), s.bomba);
    EXPECT_EQ(m.Canais.Quantidade(), 2);
    EXPECT_TRUE(s.tcp.coletor.comandos.filter(QRegularExpression(QStringLiteral("^\\d{6}$"))).isEmpty());
    ASSERT_TRUE(bomba.open(QIODevice::ReadOnly));
    EXPECT_EQ(bomba.readAll(), antes);
    EXPECT_EQ(m.Janela(0)->Frame(0)->LinhasDadosTendencia(), 0);
}

// A configuration changed since it was opened is saved in place before the run's save, without
// a dialog, and the run's readings go under it.
TEST(AgendadorMain, ConfiguracaoMudadaSalvaNoLugar)
{
    Sessao s(Conexao::Intranet);
    TFormMain& m = *s.m;
    TfrmAgendador& w = *s.w;
    ASSERT_TRUE(m.AbreConfig(s.bomba));
    m.Janela(1)->SetEditNomeCanal(QStringLiteral("MANCAL LOA B"));
    m.SetMudouConfig(true);
    s.dialogos.pedidos.clear();
    s.msg.clear();

    w.setRodando(true);
    ASSERT_TRUE(s.executa());
    EXPECT_TRUE(s.msg.shown().isEmpty()) << s.msg.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(s.dialogos.pedidos.isEmpty()) << s.dialogos.pedidos.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(m.NomeConfig(), s.bomba);
    EXPECT_FALSE(m.MudouConfig());
    QFile bomba(s.bomba);
    ASSERT_TRUE(bomba.open(QIODevice::ReadOnly));
    EXPECT_TRUE(bomba.readAll().contains("MANCAL LOA B"));
    EXPECT_EQ(m.Janela(0)->Frame(0)->LinhasDadosTendencia(), 1);
    EXPECT_EQ(m.Janela(1)->Frame(0)->LinhasDadosTendencia(), 1);
}

// "Ativo" and "Arquivo" go into the settings in place at each start and pause; with "Ativo" the
// agenda opens and runs again at the next start, whether it was saved inside the base folder
// (kept relative to it) or elsewhere (kept whole).
TEST(AgendadorMain, AgendaAtivaVoltaComOPrograma)
{
    Usuario u;
    ScriptedMessages msg;
    setCatalogueFolder(QStringLiteral(KORU_LOCALE_DIR));
    QTemporaryDir fora;
    const auto agendador = [](TFormMain& m) {
        return qobject_cast<TfrmAgendador*>(m.Ferramentas.at(QStringLiteral("TfrmAgendador")).janela());
    };
    for (const QString& agenda : {u.motor + QStringLiteral("/Turno.korusch"), fora.filePath(QStringLiteral("Turno.korusch"))}) {
        SCOPED_TRACE(agenda.toStdString());
        const bool dentro = agenda.startsWith(u.base);
        {
            std::unique_ptr<TFormMain> m = IniciaKoru({});
            TfrmAgendador* w = agendador(*m);
            ASSERT_TRUE(w);
            EXPECT_FALSE(w->Rodando());
            w->agenda().linhas[0].arquivo = QStringLiteral("Motor\\Bomba.CFG9");
            w->agenda().linhas[0].hora = QStringLiteral("01:00:00");
            ASSERT_TRUE(w->Salva(agenda));
            w->setRodando(true);
            const IniFile ini(u.amb.ini());
            EXPECT_TRUE(ini.ReadBool(QStringLiteral("Agendador"), QStringLiteral("Ativo")));
            EXPECT_EQ(ini.ReadString(QStringLiteral("Agendador"), QStringLiteral("Arquivo")),
                      dentro ? QStringLiteral("Motor\\Turno.korusch") : agenda);
            m->FechaSemPerguntas();
        }
        std::unique_ptr<TFormMain> m = IniciaKoru({});
        TfrmAgendador* w = agendador(*m);
        ASSERT_TRUE(w);
        EXPECT_TRUE(w->Rodando());
        EXPECT_EQ(w->NomedaTabela, agenda);
        EXPECT_EQ(w->agenda().linhas[0].arquivo, QStringLiteral("Motor\\Bomba.CFG9"));
        w->setRodando(false);
        EXPECT_FALSE(IniFile(u.amb.ini()).ReadBool(QStringLiteral("Agendador"), QStringLiteral("Ativo"), true));
        m->FechaSemPerguntas();
        m.reset();
        std::unique_ptr<TFormMain> n = IniciaKoru({});
        EXPECT_FALSE(agendador(*n)->Rodando());
        n->FechaSemPerguntas();
    }
    EXPECT_TRUE(msg.shown().isEmpty()) << msg.texts().join(QLatin1Char('|')).toStdString();
}

// Pictures of the scheduler window for a person to look at (KORU_SCREENSHOT is the file name's
// stem): the agenda, the status rows after a run with a finding whose e-mail could not be sent,
// and the e-mail settings, in Portuguese and in English, with the help panel shown.
TEST(AgendadorMain, Screenshot)
{
    const QString destino = qEnvironmentVariable("KORU_SCREENSHOT");
    if (destino.isEmpty())
        GTEST_SKIP() << "KORU_SCREENSHOT not set";
    Sessao s(Conexao::Intranet);
    TFormMain& m = *s.m;
    TfrmAgendador& w = *s.w;
    ConfigEmail& e = w.agenda().email;
    e.enviar = true;
    e.usuario = QStringLiteral("a@b.test");
    e.senha = QStringLiteral("segredo");
    e.destino = QStringLiteral("c@d.test");
    e.porta = QStringLiteral("1");
    e.host = QStringLiteral("127.0.0.1");
    w.agenda().linhas[0].rpmMax = QStringLiteral("3000");
    w.setRodando(true);
    ASSERT_TRUE(s.executa());
    ASSERT_TRUE(ate([&] { return w.execucao().status.size() >= 2; }, 10000));
    w.setRodando(false);
    m.mnAgendador->trigger();
    ASSERT_TRUE(w.isVisible());
    w.resize(1100, 460);
    w.findChild<QToolButton*>(QStringLiteral("BtnHelpAgenda"))->setChecked(true);
    auto* paginas = w.findChild<QTabWidget*>();
    for (QAction* idioma : {m.PortuguesMenu, m.EnglishMenu}) {
        idioma->trigger();
        for (int p = 0; p < paginas->count(); ++p) {
            paginas->setCurrentIndex(p);
            QApplication::processEvents();
            ASSERT_TRUE(w.grab().save(destino + QStringLiteral("_agendador_%1_%2.png").arg(language()).arg(p)));
        }
    }
    // The whole screen: the window over the main window, as the window manager shows them.
    paginas->setCurrentIndex(1);
    w.raise();
    w.activateWindow();
    QApplication::processEvents();
    QTest::qWait(300);
    if (QScreen* tela = QGuiApplication::primaryScreen()) {
        EXPECT_TRUE(tela->grabWindow(0).save(destino + QStringLiteral("_agendador_tela.png")));
    }
}
