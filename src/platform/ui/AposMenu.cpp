#include "platform/ui/AposMenu.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <climits>
#include <utility>
#include <vector>

namespace koru {

namespace {

const QString NomeVigia = QStringLiteral("koru_VigiaMenu");
// How often a waiting task looks at its menu again (a loop's return sends no notice).
constexpr int IntervaloMs = 10;

int nivelLaco() { return QThread::currentThread()->loopLevel(); }

class Vigia : public QObject {
public:
    explicit Vigia(QMenu* menu) : QObject(menu), m_menu(menu), m_espera(new QTimer(this))
    {
        setObjectName(NomeVigia);
        m_espera->setInterval(IntervaloMs);
        connect(m_espera, &QTimer::timeout, this, &Vigia::olha);
        connect(menu, &QMenu::aboutToShow, this, [this] { m_nivel = std::min(m_nivel, nivelLaco()); });
        connect(menu, &QMenu::aboutToHide, this, [this] { m_espera->start(); });
    }

    void executa(QObject* contexto, std::function<void()> tarefa)
    {
        if (m_pendentes.empty() && livre()) {
            m_nivel = INT_MAX;
            tarefa();
            return;
        }
        m_pendentes.push_back({QPointer<QObject>(contexto), std::move(tarefa)});
        // The menus opened from this one close with it.
        for (int i = 0; i < 16; ++i) {
            QWidget* p = QApplication::activePopupWidget();
            if (!p || !p->close())
                break;
        }
        m_menu->hide();
        m_espera->start();
    }

private:
    struct Pendente {
        QPointer<QObject> contexto;
        std::function<void()> tarefa;
    };

    // Closed, and back in the loop it was opened from (or it was opened without one).
    bool livre() const { return !m_menu->isVisible() && nivelLaco() <= m_nivel; }

    void olha()
    {
        if (!livre())
            return;
        m_espera->stop();
        m_nivel = INT_MAX;
        std::vector<Pendente> pendentes = std::exchange(m_pendentes, {});
        for (Pendente& p : pendentes)
            if (p.contexto)
                p.tarefa();
    }

    QMenu* m_menu;
    QTimer* m_espera;
    int m_nivel = INT_MAX;  // the level the menu was opened from; INT_MAX while it is not open
    std::vector<Pendente> m_pendentes;
};

Vigia* vigia(QMenu* menu)
{
    if (auto* v = menu->findChild<QObject*>(NomeVigia, Qt::FindDirectChildrenOnly))
        return static_cast<Vigia*>(v);
    return new Vigia(menu);
}

} // namespace

void VigiaMenu(QMenu* menu) { vigia(menu); }

void ExecutaAposMenu(QMenu* menu, QObject* contexto, std::function<void()> tarefa)
{
    vigia(menu)->executa(contexto, std::move(tarefa));
}

void LigaAposMenu(QAbstractButton* botao, QMenu* menu, QObject* contexto, std::function<void()> tarefa)
{
    VigiaMenu(menu);
    QObject::connect(botao, &QAbstractButton::clicked, contexto,
                     [menu, contexto, tarefa = std::move(tarefa)] { ExecutaAposMenu(menu, contexto, tarefa); });
}

void LigaAposMenu(QAction* item, QMenu* menu, QObject* contexto, std::function<void()> tarefa)
{
    VigiaMenu(menu);
    QObject::connect(item, &QAction::triggered, contexto,
                     [menu, contexto, tarefa = std::move(tarefa)] { ExecutaAposMenu(menu, contexto, tarefa); });
}

} // namespace koru
