#include "platform/ui/QtMessageService.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QStyle>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace koru;

namespace {

// Runs act on the modal box as soon as it is shown (the service's call blocks until then).
void whenShown(std::function<void(QWidget*)> act)
{
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            act(w);
        }
    });
    timer->start();
}

void click(QWidget* w, QMessageBox::StandardButton which)
{
    auto* box = qobject_cast<QMessageBox*>(w);
    ASSERT_NE(box, nullptr);
    ASSERT_NE(box->button(which), nullptr);
    box->button(which)->click();
}

} // namespace

// Texts from files and devices are never read as markup.
TEST(QtMessageService, WarningBoxIsPlainTextWithOneOk)
{
    QtMessageService service;
    const QString text = QStringLiteral("<b>Bomba</b> <img src=x> & 1 < 2");
    bool seen = false;
    whenShown([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        seen = true;
        EXPECT_EQ(box->windowTitle(), QStringLiteral("ATENÇÃO"));
        EXPECT_EQ(box->icon(), QMessageBox::Warning);
        EXPECT_EQ(box->textFormat(), Qt::PlainText);
        EXPECT_EQ(box->text(), text);
        EXPECT_EQ(box->standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
        EXPECT_TRUE(box->windowFlags() & Qt::WindowStaysOnTopHint);
        click(w, QMessageBox::Ok);
    });
    service.warning(text);
    EXPECT_TRUE(seen);

    // A carriage return, alone or before a line feed, breaks the line on screen.
    for (const QString& quebra : {QStringLiteral("\r"), QStringLiteral("\r\n"), QStringLiteral("\n")}) {
        seen = false;
        whenShown([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(box, nullptr);
            seen = true;
            EXPECT_EQ(box->text(), QStringLiteral("Backup?\nTenha em mente"));
            click(w, QMessageBox::Ok);
        });
        service.warning(QStringLiteral("Backup?") + quebra + QStringLiteral("Tenha em mente"));
        EXPECT_TRUE(seen);
    }
}

TEST(QtMessageService, QuestionsTable)
{
    QtMessageService service;
    struct Case { bool withCancel; QString caption; QMessageBox::StandardButton click; Resposta expected; QString title; };
    const Case cases[] = {
        {false, QString(), QMessageBox::Yes, Resposta::Sim, QStringLiteral("Confirmação")},
        {false, QString(), QMessageBox::No, Resposta::Nao, QStringLiteral("Confirmação")},
        {true, QStringLiteral("Salvar"), QMessageBox::Yes, Resposta::Sim, QStringLiteral("Salvar")},
        {true, QString(), QMessageBox::No, Resposta::Nao, QStringLiteral("Confirmação")},
        {true, QString(), QMessageBox::Cancel, Resposta::Cancelar, QStringLiteral("Confirmação")},
    };
    for (const Case& c : cases) {
        whenShown([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->windowTitle(), c.title);
            EXPECT_EQ(box->icon(), QMessageBox::Question);
            EXPECT_EQ(box->textFormat(), Qt::PlainText);
            EXPECT_EQ(box->button(QMessageBox::Cancel) != nullptr, c.withCancel);
            EXPECT_EQ(box->button(QMessageBox::Yes)->text(), QStringLiteral("Sim"));
            EXPECT_EQ(box->button(QMessageBox::No)->text(), QStringLiteral("Não"));
            click(w, c.click);
        });
        EXPECT_EQ(service.question(QStringLiteral("Arquivo já existe. Reescrever?"), c.withCancel, c.caption), c.expected);
    }

    // Closing the box answers No, or Cancel where Cancel is offered.
    for (bool withCancel : {false, true}) {
        whenShown([](QWidget* w) { w->close(); });
        EXPECT_EQ(service.question(QStringLiteral("?"), withCancel), withCancel ? Resposta::Cancelar : Resposta::Nao);
    }
}

TEST(QtMessageService, NoticeAndInput)
{
    QtMessageService service;
    whenShown([](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Informação"));
        EXPECT_EQ(box->icon(), QMessageBox::Information);
        EXPECT_EQ(box->textFormat(), Qt::PlainText);
        click(w, QMessageBox::Ok);
    });
    service.notice(QStringLiteral("Concluído"));

    whenShown([](QWidget* w) {
        auto* dlg = qobject_cast<QInputDialog*>(w);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Canal"));
        EXPECT_EQ(dlg->textValue(), QStringLiteral("Bomba"));
        for (QLabel* l : dlg->findChildren<QLabel*>())
            EXPECT_EQ(l->textFormat(), Qt::PlainText);
        dlg->setTextValue(QStringLiteral("Bomba <2>"));
        dlg->accept();
    });
    EXPECT_EQ(service.input(QStringLiteral("Canal"), QStringLiteral("<i>Nome</i>"), QStringLiteral("Bomba")),
              QStringLiteral("Bomba <2>"));

    whenShown([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
    EXPECT_FALSE(service.input(QStringLiteral("Canal"), QStringLiteral("Nome"), QStringLiteral("Bomba")).has_value());
}

// A box raised from one of the program's windows belongs to that window (it comes above it and
// gives it the focus back), else to the service's owner, the main window.
TEST(QtMessageService, BoxBelongsToTheActiveWindow)
{
    QWidget principal;
    QWidget ferramenta(&principal, Qt::Dialog);
    QtMessageService service(&principal);
    QWidget* dono = nullptr;
    const auto aviso = [&] {
        dono = nullptr;
        whenShown([&](QWidget* w) {
            dono = w->parentWidget();
            click(w, QMessageBox::Ok);
        });
        service.warning(QStringLiteral("Informe o Peso do Rotor"));
    };
    aviso();
    EXPECT_EQ(dono, &principal);

    principal.show();
    ferramenta.show();
    ferramenta.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ferramenta));
    aviso();
    EXPECT_EQ(dono, &ferramenta);
    // A window that is not shown any more owns no box.
    ferramenta.hide();
    QApplication::processEvents();
    aviso();
    EXPECT_NE(dono, &ferramenta);
}

// The window manager's title bar shows the caption between an icon and three buttons: the box of
// a short text is wide enough for them and the caption in bold.
TEST(QtMessageService, CaptionIsNeverCut)
{
    QtMessageService service;
    for (const char* texto : {"Faltam dados", "OK"}) {
        int largura = 0, precisa = 0;
        whenShown([&](QWidget* w) {
            QFont negrito = w->font();
            negrito.setBold(true);
            precisa = QFontMetrics(negrito).horizontalAdvance(w->windowTitle())
                      + 5 * w->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, w);
            largura = w->width();
            click(w, QMessageBox::Ok);
        });
        service.warning(QString::fromUtf8(texto));
        EXPECT_GE(largura, precisa) << texto;
    }
}
