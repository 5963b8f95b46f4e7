// A point measured for years in the real program: its configuration, named on the command line,
// opens with the whole history of each tab in the trend table, the newest rows at the top, the
// tab in sight at once and the other one when it is shown.
#include "PasseioTela.h"

#include "platform/JsonDoc.h"

#include <QDate>
#include <QDirIterator>
#include <QRegularExpression>

#include <algorithm>

#include <gtest/gtest.h>

using namespace koru;
using namespace koru::teste;

TEST_F(PasseioTela, HistoricoLongoAbreNaTabela)
{
    escreveMaquina();
    // 5,000 older rows in each tab's trend, twice a day, written by the document writer before
    // the two measurements of yesterday.
    constexpr int Antigas = 5000;
    int tendencias = 0;
    for (QDirIterator it(base + QStringLiteral("Planta/M1"), {QStringLiteral("*.HST9")}, QDir::Files,
                         QDirIterator::Subdirectories);
         it.hasNext();) {
        const QString nome = it.next();
        JsonDoc doc;
        ASSERT_TRUE(doc.load(nome)) << nome.toStdString();
        const Json* dados = doc.find(QStringLiteral("Data"));
        const Json* bode = doc.find(QStringLiteral("Bode"));
        ASSERT_TRUE(dados && bode && !dados->empty() && !bode->empty());
        const double ontem = std::stod(JsonDoc::asString((*dados)[0][0]).replace(QLatin1Char(','), QLatin1Char('.')).toStdString());
        Json linhas = Json::array(), linhasBode = Json::array();
        for (int k = Antigas; k > 0; --k) {
            const Json data = Json(std::to_string(ontem - 1 - k * 0.5));
            Json l = (*dados)[0];
            l[0] = data;
            linhas.push_back(std::move(l));
            Json b = (*bode)[0];
            b[0] = data;
            linhasBode.push_back(std::move(b));
        }
        for (const Json& l : *dados)
            linhas.push_back(l);
        for (const Json& b : *bode)
            linhasBode.push_back(b);
        doc.root()["Data"] = std::move(linhas);
        doc.root()["Bode"] = std::move(linhasBode);
        ASSERT_TRUE(doc.save(nome));
        ++tendencias;
    }
    ASSERT_EQ(tendencias, 2);

    ASSERT_TRUE(iniciaKoru({}, {config()})) << "KORU did not come up";
    ASSERT_TRUE(sessao.acha(QStringLiteral("subjanela"), QStringLiteral("P1"))) << "the configuration did not open";
    // The trend table of the tab in sight holds every row: its count beside the scroll bar.
    EXPECT_TRUE(sessao.achaEm(*principal, QStringLiteral("rotulo"), QStringLiteral("%1/%1").arg(Antigas + 2), 20000))
        << "the trend table does not hold the whole history";
    EXPECT_FALSE(sessao.janela(QStringLiteral("ATENÇÃO"), 1000)) << "the open ended in a box";
    sessao.foto("historico-longo");

    // Two pages down the table, past its headings: the rows of the history are in view.
    const std::optional<ItemTela> celula = sessao.achaEm(*principal, QStringLiteral("item"), QStringLiteral("Norma: "));
    ASSERT_TRUE(celula);
    ASSERT_TRUE(tela.clica(*celula));
    for (int k = 0; k < 2; ++k)
        ASSERT_TRUE(tela.tecla(QStringLiteral("Page_Down")));
    const QRegularExpression data(QStringLiteral("^\\d\\d/\\d\\d/\\d{4}"));
    EXPECT_TRUE(TelaX::ate([&] {
        const std::vector<ItemTela> mapa = tela.mapa();
        return std::any_of(mapa.begin(), mapa.end(), [&](const ItemTela& i) {
            return i.janela == principal->janela && i.tipo == QLatin1String("item") && data.match(i.texto).hasMatch();
        });
    }, 10000)) << "no row of the history came into view";
    sessao.foto("linhas");

    // The other tab of the window, by its caption: both set-ups are "1kHz 2k" (the kind is the
    // tab's icon), the velocity one first, left of the envelope one in sight. Its history is
    // read as it comes into sight: its whole count beside its scroll bar and its rows in view.
    const auto abaDaVelocidade = [&]() -> std::optional<ItemTela> {
        std::optional<ItemTela> primeira;
        int abas = 0;
        for (const ItemTela& i : tela.mapa())
            if (i.janela == principal->janela && i.tipo == QLatin1String("aba") && i.texto == QLatin1String("1kHz 2k")) {
                ++abas;
                if (!primeira || i.r.x() < primeira->r.x())
                    primeira = i;
            }
        return abas == 2 ? primeira : std::nullopt;
    };
    std::optional<ItemTela> aba;
    ASSERT_TRUE(TelaX::ate([&] { return (aba = abaDaVelocidade()).has_value(); }, 10000)) << "no velocity tab";
    ASSERT_TRUE(tela.clica(*aba));
    EXPECT_TRUE(sessao.achaEm(*principal, QStringLiteral("rotulo"), QStringLiteral("%1/%1").arg(Antigas + 2), 20000))
        << "the second tab's trend table does not hold the whole history";
    EXPECT_FALSE(sessao.janela(QStringLiteral("ATENÇÃO"), 1000)) << "showing the tab ended in a box";
    sessao.foto("segunda-aba");
    const std::optional<ItemTela> celula2 = sessao.achaEm(*principal, QStringLiteral("item"), QStringLiteral("Norma: "));
    ASSERT_TRUE(celula2);
    ASSERT_TRUE(tela.clica(*celula2));
    for (int k = 0; k < 2; ++k)
        ASSERT_TRUE(tela.tecla(QStringLiteral("Page_Down")));
    // Its newest rows, of yesterday, and older ones below them.
    const QString ontem = QDate::currentDate().addDays(-1).toString(QStringLiteral("dd/MM/yyyy"));
    EXPECT_TRUE(TelaX::ate([&] {
        const std::vector<ItemTela> mapa = tela.mapa();
        const auto linha = [&](bool deOntem) {
            return std::any_of(mapa.begin(), mapa.end(), [&](const ItemTela& i) {
                return i.janela == principal->janela && i.tipo == QLatin1String("item") && data.match(i.texto).hasMatch()
                       && i.texto.startsWith(ontem) == deOntem;
            });
        };
        return linha(true) && linha(false);
    }, 10000)) << "the second tab's history did not come into view";
    sessao.foto("segunda-aba-linhas");
}
