// The channel window: its tabs of signal frames, the renumbering of its frames, splitters that
// move together, and the close that needs a saved configuration.
#include "channel/ui/FrmCanal.h"

#include "frame/IPrincipal.h"
#include "frame/ui/FrameSinalWidget.h"
#include "support/ScriptedMessages.h"

#include <QFile>
#include <QLabel>
#include <QCoreApplication>
#include <QMdiArea>
#include <QPointer>
#include <QSplitter>
#include <QTabWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace koru;

namespace {

struct Principal : IPrincipalCanal {
    bool adquirindo = false, mudou = false, abrindo = false, movendo = false;
    QString nomeConfig;
    QString salvaComo;  // the name the save-as gives, empty when it is cancelled
    int salvamentos = 0;
    QList<int> fechadas;

    bool Adquirindo() const override { return adquirindo; }
    QString NomeConfig() const override { return nomeConfig; }
    bool MudouConfig() const override { return mudou; }
    bool MenuSalvaConfigClick() override
    {
        ++salvamentos;
        if (salvaComo.isEmpty())
            return false;
        QFile f(salvaComo);
        f.open(QIODevice::WriteOnly);
        nomeConfig = salvaComo;
        mudou = false;
        return true;
    }
    void FechouJanela(int i) override { fechadas << i; }
    bool AbrindoConfig() const override { return abrindo; }
    bool MovendoSplit() const override { return movendo; }
    void SetMovendoSplit(bool m) override { movendo = m; }
};

struct Janela {
    Principal p;
    TPrincipalDados dados;
    QMdiArea area;
    QPointer<TFrmCanal> j;
    Janela()
    {
        area.resize(1200, 1000);
        area.show();
        j = new TFrmCanal(p, dados);
        area.addSubWindow(j);
        j->show();
        j->NovaAba();
    }
    ~Janela() { delete j; }
};

} // namespace

TEST(FrmCanal, AbasComFramesDaJanela)
{
    Janela w;
    w.j->SetMyIndex(3);
    EXPECT_EQ(w.j->NovaAba(), 1);
    ASSERT_EQ(w.j->NumeroAbas(), 2);
    EXPECT_EQ(w.j->PageControlCanal->currentIndex(), 1);
    for (int a = 0; a < 2; ++a) {
        TFrameSinalWidget* f = w.j->Frame(a);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->MyForm, 3);
        EXPECT_EQ(f->MyIndex, a);
        EXPECT_EQ(&f->Canal(), static_cast<ICanal*>(w.j.data()));
    }
    const TAbaCanal aba = w.j->Aba(0);
    EXPECT_TRUE(aba.temFrame);
    EXPECT_EQ(aba.filtro, w.j->Frame(0)->ComboBoxFiltroItens.value(w.j->Frame(0)->ComboBoxFiltro));
    w.j->SetCaptionAba(0, 6, QStringLiteral("1kHz 8k"));
    EXPECT_EQ(w.j->PageControlCanal->tabText(0), QStringLiteral("1kHz 8k"));

    // The point name is the window's caption and each frame's name panel.
    w.j->SetEditNomeCanal(QStringLiteral("Bomba 2 LA"));
    EXPECT_EQ(w.j->windowTitle(), QStringLiteral("Bomba 2 LA"));
    EXPECT_EQ(w.j->Frame(1)->PanelNomeCanal->text(), QStringLiteral("Bomba 2 LA"));
    EXPECT_EQ(w.j->NomeCanal(), QStringLiteral("Bomba 2 LA"));
}

TEST(FrmCanal, SplitterMoveTodasAsAbasDaJanela)
{
    Janela w, outra;
    w.j->NovaAba();
    for (QMdiSubWindow* j : {static_cast<QMdiSubWindow*>(w.j), static_cast<QMdiSubWindow*>(outra.j)})
        j->resize(1100, 900);
    QCoreApplication::processEvents();
    const QList<int> antes = outra.j->Frame(0)->SplitterDireito->sizes();
    w.j->SetPosSplitterPorCento(QLatin1Char('D'), 40);
    for (int a = 0; a < 2; ++a) {
        w.j->PageControlCanal->setCurrentIndex(a);
        QCoreApplication::processEvents();
        const QList<int> s = w.j->Frame(a)->SplitterDireito->sizes();
        EXPECT_NEAR(double(s[0]) / (s[0] + s[1]), 0.40, 0.03) << a;
    }
    EXPECT_EQ(outra.j->Frame(0)->SplitterDireito->sizes(), antes);
    EXPECT_FALSE(w.p.movendo);
    // While a configuration opens nothing moves.
    w.p.abrindo = true;
    const QList<int> fixo = w.j->Frame(0)->SplitterEsquerdo->sizes();
    w.j->SetPosSplitterPorCento(QLatin1Char('E'), 80);
    EXPECT_EQ(w.j->Frame(0)->SplitterEsquerdo->sizes(), fixo);
}

TEST(FrmCanal, FecharPedeConfiguracaoSalva)
{
    QTemporaryDir dir;
    ScriptedMessages msg;
    Janela w;
    w.j->SetMyIndex(2);

    w.p.adquirindo = true;
    EXPECT_FALSE(w.j->close());
    EXPECT_EQ(msg.last(), QStringLiteral("O KORU está Adquirindo"));
    w.p.adquirindo = false;

    // No configuration and the save-as cancelled: the window stays.
    EXPECT_FALSE(w.j->close());
    EXPECT_EQ(w.p.salvamentos, 1);
    EXPECT_EQ(msg.last(), QStringLiteral("Salve a Configuração antes de salvar o Sinal"));
    EXPECT_TRUE(w.p.fechadas.isEmpty());

    // Saved by the save-as: the window closes and leaves the main window's array at once.
    w.p.salvaComo = dir.filePath(QStringLiteral("Maq.CFG9"));
    EXPECT_TRUE(w.j->close());
    EXPECT_EQ(w.p.fechadas, QList<int>{2});
    EXPECT_TRUE(w.j->FecharTodosTabs);
}
