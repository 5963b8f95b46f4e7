// The balancing window's main jobs in the real program, driven by the captions on an X server
// of the test's own: a job opened, a reading without mass on the virtual machine, "Calcular",
// "Valor final" into a result file, and "Relatório" > "Novo Relatório" from a template and
// that result to a PDF (read back); the windows stay above the main window after their file
// dialogs and after a click on the main window. Then the orbit window's reading.
#include "PasseioTela.h"

#include "balancing/ModeloRelatorio.h"
#include "platform/IniFile.h"
#include "support/Pdf.h"
#include "support/TrabalhoBalance.h"

#include <gtest/gtest.h>

using namespace koru;
using namespace koru::teste;

TEST_F(PasseioTela, BalanceamentoLeituraCalculoValorFinalERelatorio)
{
    // The job (two planes, every value typed) in the balancing folder, and a template in the
    // templates folder naming the values the report shows.
    const QString pastaBal = base + QStringLiteral("Balanceamento/");
    QDir().mkpath(pastaBal);
    const QString job = pastaBal + QStringLiteral("Ventilador.CalBal");
    QString erro;
    ASSERT_TRUE(trabalhoDoisPlanos().SalvaCalBal(job, base, &erro)) << erro.toStdString();
    TModeloRelatorio modelo;
    for (const char* v : {"Peso Rotor", "RPM Balanceamento", "Peso Final 1", "Ângulo Final 1"})
        modelo.Variaveis.append({QString::fromUtf8(v), CategoriaBalanceamento, QStringLiteral(" ")});
    TItemModelo texto;
    texto.Texto = QStringLiteral("Rotor [Peso Rotor] kg a [RPM Balanceamento] RPM: [Peso Final 1] g em [Ângulo Final 1] graus");
    texto.Geometria = QRectF(0, 0, 700, 60);
    modelo.Itens = {texto};
    ASSERT_TRUE(modelo.salva(base + QStringLiteral("Balanco.RelBal")));
    ASSERT_TRUE(iniciaKoru([&](IniFile& ini) {
        ini.WriteString(QStringLiteral("Balanceamento"), QStringLiteral("DirDadosBal"), pastaBal);
        ini.WriteString(QStringLiteral("Balanceamento"), QStringLiteral("DirRelBal"), base);
    })) << "KORU did not come up";

    const std::optional<ItemTela> botao = sessao.acha(QStringLiteral("botao"), QStringLiteral("Balanceamento"));
    ASSERT_TRUE(botao);
    const std::optional<ItemTela> balanco = abreFerramenta(*botao, QStringLiteral("Calibração 2 Planos"));
    ASSERT_TRUE(balanco);
    sessao.foto("janela");
    const auto daJanela = [&](const QString& tipo, const QString& texto, int ms = 30000) {
        return sessao.achaEm(*balanco, tipo, texto, ms);
    };

    // "Abrir": the job.
    const std::optional<ItemTela> abrir = daJanela(QStringLiteral("botao"), QStringLiteral("Abrir"));
    ASSERT_TRUE(abrir);
    std::optional<ItemTela> dialogo = sessao.abreJanela(*abrir);
    ASSERT_TRUE(dialogo);
    ASSERT_TRUE(respondeDialogo(*dialogo, job));
    EXPECT_TRUE(daJanela(QStringLiteral("rotulo"), QStringLiteral("Ventilador"))) << "the job's name is not shown";
    ficaAcima(*balanco, "abrir");

    // A reading without mass on the virtual machine: both planes' vectors and the speed.
    const std::optional<ItemTela> semMassa = daJanela(QStringLiteral("aba"), QStringLiteral("Sem Massa"));
    ASSERT_TRUE(semMassa);
    ASSERT_TRUE(tela.clica(*semMassa));
    // Two averages ("Média:").
    const std::optional<ItemTela> media = daJanela(QStringLiteral("rotulo"), QStringLiteral("Média:"));
    ASSERT_TRUE(media);
    const std::optional<ItemTela> medias = sessao.campoDe(*media, 5000, QStringLiteral("lista"));
    ASSERT_TRUE(medias);
    const std::optional<ItemTela> duas = sessao.clicaAte(*medias, [&](const ItemTela& i) {
        return i.janela != balanco->janela && i.tipo == QLatin1String("item") && i.texto == QLatin1String("2");
    });
    ASSERT_TRUE(duas);
    ASSERT_TRUE(tela.clica(*duas));
    ASSERT_TRUE(tela.espera([&](const ItemTela& i) { return i.janela == balanco->janela && i.tipo == QLatin1String("lista") && i.texto == QLatin1String("2"); }));
    const std::optional<ItemTela> ler = daJanela(QStringLiteral("botao"), QStringLiteral("Iniciar Leitura"));
    ASSERT_TRUE(ler);
    ASSERT_TRUE(tela.clica(*ler));
    // The button is off while it reads.
    EXPECT_TRUE(daJanela(QStringLiteral("botao-inativo"), QStringLiteral("Iniciar Leitura"), 10000)) << "no reading began";
    sessao.foto("leitura");
    EXPECT_TRUE(esperaSemAviso([&](const ItemTela& i) {
        return i.janela == balanco->janela && i.tipo == QLatin1String("botao") && i.texto == QLatin1String("Iniciar Leitura");
    }, 120000)) << "the reading did not end";
    const std::optional<ItemTela> rpm = tela.espera([&](const ItemTela& i) {
        return i.janela == balanco->janela && i.tipo == QLatin1String("rotulo") && i.texto.endsWith(QLatin1String(" RPM"))
               && std::abs(numero(i.texto.chopped(4)) - 1780) < 20;
    }, 5000);
    EXPECT_TRUE(rpm) << "the speed read is not the virtual machine's";
    // Both planes' amplitudes without mass are the reading's, no longer the job's 8 and 5.
    int amplitudes = 0;
    for (const ItemTela& r : tela.mapa())
        if (r.janela == balanco->janela && r.tipo == QLatin1String("rotulo") && r.texto == QLatin1String("Amplitude:"))
            if (const std::optional<ItemTela> campo = sessao.campoDe(r, 5000)) {
                ++amplitudes;
                const double a = numero(campo->texto);
                EXPECT_TRUE(a > 0 && a != 8 && a != 5) << campo->texto.toStdString();
            }
    EXPECT_EQ(amplitudes, 2);
    sessao.foto("lido");

    // "Calcular", then "Valor final" into a result file of the balancing folder.
    const std::optional<ItemTela> calcular = daJanela(QStringLiteral("botao"), QStringLiteral("Calcular"));
    ASSERT_TRUE(calcular);
    ASSERT_TRUE(tela.clica(*calcular));
    EXPECT_FALSE(sessao.janela(QStringLiteral("ATENÇÃO"), 2000)) << "\"Calcular\" on the job read gave a box";
    sessao.foto("calculado");
    const std::optional<ItemTela> valorFinal = daJanela(QStringLiteral("botao"), QStringLiteral("Valor final"));
    ASSERT_TRUE(valorFinal);
    dialogo = sessao.abreJanela(*valorFinal);
    ASSERT_TRUE(dialogo) << "\"Valor final\" asked for no file";
    const QString resultado = pastaBal + QStringLiteral("Ventilador.BalDados");
    ASSERT_TRUE(respondeDialogo(*dialogo, resultado));
    ASSERT_TRUE(TelaX::ate([&] { return QFileInfo::exists(resultado); }, 10000)) << "no result file";
    const IniFile dadosBal(resultado);
    const QString pesoFinal = dadosBal.ReadString(QStringLiteral("Gramas"), QStringLiteral("Final1"));
    const QString rpmBal = dadosBal.ReadString(QStringLiteral("Dados"), QStringLiteral("RPMBalanceamento"));
    EXPECT_GT(numero(pesoFinal), 0.0) << pesoFinal.toStdString();
    EXPECT_NEAR(numero(rpmBal), 1780, 20) << rpmBal.toStdString();
    EXPECT_NEAR(numero(dadosBal.ReadString(QStringLiteral("Dados"), QStringLiteral("PesoRotor"))), 100, 0.01);

    // "Relatório" > "Novo Relatório": the report window, the template and the result chosen,
    // the PDF written and handed to the desktop.
    const std::optional<ItemTela> menuRelatorio = daJanela(QStringLiteral("botao"), QStringLiteral("Relatório"));
    ASSERT_TRUE(menuRelatorio);
    const std::optional<ItemTela> novo = sessao.clicaAte(*menuRelatorio, QStringLiteral("acao"), QStringLiteral("Novo Relatório"));
    ASSERT_TRUE(novo);
    const std::optional<ItemTela> relatorio = abreFerramenta(*novo, QStringLiteral("Relatório"));
    ASSERT_TRUE(relatorio);
    const std::optional<ItemTela> arqModelo = sessao.achaEm(*relatorio, QStringLiteral("item"), QStringLiteral("Balanco.RelBal"));
    ASSERT_TRUE(arqModelo) << "the template is not listed";
    ASSERT_TRUE(tela.clica(*arqModelo));
    const std::optional<ItemTela> arqDados = sessao.achaEm(*relatorio, QStringLiteral("item"), QStringLiteral("Ventilador.BalDados"));
    ASSERT_TRUE(arqDados) << "the result is not listed";
    ASSERT_TRUE(tela.clica(*arqDados));
    ASSERT_TRUE(tela.esperaQuieto());
    sessao.foto("relatorio");
    const std::optional<ItemTela> gera = sessao.achaEm(*relatorio, QStringLiteral("botao"), QStringLiteral("Relatório"));
    ASSERT_TRUE(gera);
    dialogo = sessao.abreJanela(*gera);
    ASSERT_TRUE(dialogo) << "the report asked for no PDF file";
    const QString pdf = pastaBal + QStringLiteral("Ventilador.pdf");
    ASSERT_TRUE(respondeDialogo(*dialogo, pdf));
    EXPECT_TRUE(TelaX::ate([&] { return sessao.abertos().contains(pdf); }, 10000)) << "the PDF was not handed to the desktop";
    const QString textoPdf = textoDoPdf(pdf).simplified();
    EXPECT_TRUE(textoPdf.contains(QStringLiteral("Rotor 100,00 kg"))) << textoPdf.toStdString();
    EXPECT_TRUE(textoPdf.contains(QStringLiteral("RPM: ") + pesoFinal + QStringLiteral(" g"))) << textoPdf.toStdString();
    sessao.foto("pdf");
    ficaAcima(*relatorio, "relatorio");
    ficaAcima(*balanco, "relatorio_balanco");
}

// "Órbita" in the main window's tool bar: the orbit window inside the main window; "Ler" asks
// for the sensors' names first, then reads both inputs of the virtual machine into its panes
// (peak to peak and RMS per channel).
TEST_F(PasseioTela, OrbitaLida)
{
    ASSERT_TRUE(iniciaKoru()) << "KORU did not come up";
    const std::optional<ItemTela> botao = sessao.acha(QStringLiteral("botao"), QStringLiteral("Órbita"));
    ASSERT_TRUE(botao);
    ASSERT_TRUE(sessao.clicaAte(*botao, QStringLiteral("subjanela"), QStringLiteral("Órbita"))) << "no orbit window";
    ASSERT_TRUE(tela.esperaQuieto());
    const std::optional<ItemTela> ler = sessao.achaEm(*principal, QStringLiteral("botao"), QStringLiteral("Ler"));
    ASSERT_TRUE(ler);
    sessao.foto("janela");
    const std::optional<ItemTela> caixa = sessao.abreJanela(*ler);
    ASSERT_TRUE(caixa) << "\"Ler\" without the sensors' names said nothing";
    ASSERT_TRUE(respondeCaixa(*caixa, QStringLiteral("Defina um Nome para o Canal 1")));
    const std::optional<ItemTela> sensores = sessao.achaEm(*principal, QStringLiteral("aba"), QStringLiteral("Sensores"));
    ASSERT_TRUE(sensores);
    ASSERT_TRUE(sessao.clicaAte(*sensores, QStringLiteral("rotulo"), QStringLiteral("Nome 1:")));
    ASSERT_TRUE(tela.esperaQuieto());
    for (const auto& [rotulo, nome] : {std::pair{"Nome 1:", "Mancal H"}, {"Nome 2:", "Mancal V"}}) {
        const std::optional<ItemTela> r = sessao.achaEm(*principal, QStringLiteral("rotulo"), QString::fromLatin1(rotulo));
        ASSERT_TRUE(r);
        const std::optional<ItemTela> campo = sessao.campoDe(*r);
        ASSERT_TRUE(campo);
        ASSERT_TRUE(sessao.preenche(*campo, QString::fromLatin1(nome)));
    }
    ASSERT_TRUE(tela.clica(tela.atual(*ler)));
    // Both channels' panes, a peak to peak and an RMS value above zero each.
    const auto valores = [&](const char* sufixo) {
        int n = 0;
        for (const ItemTela& i : tela.mapa())
            if (i.janela == principal->janela && i.tipo == QLatin1String("rotulo") && i.texto.endsWith(QLatin1String(sufixo))
                && numero(i.texto.section(QLatin1Char(' '), 0, 0)) > 0)
                ++n;
        return n;
    };
    EXPECT_TRUE(esperaSemAviso([&](const ItemTela&) { return valores(" PP") == 2 && valores(" RMS") == 2; }, 120000))
        << "the orbit's panes show no reading";
    // The reading over, "Ler" is up again.
    EXPECT_TRUE(sessao.achaEm(*principal, QStringLiteral("botao"), QStringLiteral("Ler"), 60000));
    sessao.foto("lida");
}
