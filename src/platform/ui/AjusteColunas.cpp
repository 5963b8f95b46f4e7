#include "platform/ui/AjusteColunas.h"

#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>

#include <algorithm>
#include <cstdlib>

namespace koru {

namespace {

// Beyond these, changes are fitted as a whole on the rows in view.
constexpr int LinhasPorFaixa = 256;
constexpr size_t Faixas = 64;
// Rows in view at most (a tall view of low rows).
constexpr int LinhasEmVista = 400;

} // namespace

AjusteColunas::AjusteColunas(QTableView* vista) : QObject(vista), m_vista(vista)
{
    QAbstractItemModel* m = vista->model();
    if (m) {
        connect(m, &QAbstractItemModel::rowsInserted, this, [this, m](const QModelIndex& pai, int de, int ate) {
            if (!pai.isValid())
                mudou(m->index(de, 0), m->index(ate, std::max(m->columnCount() - 1, 0)));
        });
        connect(m, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex& de, const QModelIndex& ate) { mudou(de, ate); });
        const auto tudo = [this] { Ajusta(); };
        connect(m, &QAbstractItemModel::rowsRemoved, this, tudo);
        connect(m, &QAbstractItemModel::rowsMoved, this, tudo);
        connect(m, &QAbstractItemModel::columnsInserted, this, tudo);
        connect(m, &QAbstractItemModel::columnsRemoved, this, tudo);
        connect(m, &QAbstractItemModel::modelReset, this, tudo);
        connect(m, &QAbstractItemModel::layoutChanged, this, tudo);
    }
    const auto emVista = [this] {
        m_emVista = true;
        agenda();
    };
    connect(vista->verticalScrollBar(), &QScrollBar::valueChanged, this, emVista);
    vista->installEventFilter(this);
    vista->viewport()->installEventFilter(this);
}

AjusteColunas* AjusteColunas::De(QTableView* vista)
{
    return vista ? vista->findChild<AjusteColunas*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

void AjusteColunas::Ajusta()
{
    m_tudo = true;
    m_faixas.clear();
    agenda();
}

void AjusteColunas::AjustaAgora()
{
    m_tudo = true;
    m_faixas.clear();
    executa();
}

bool AjusteColunas::eventFilter(QObject* o, QEvent* e)
{
    if (o == m_vista && e->type() == QEvent::Show) {
        // What waited while the view was hidden.
        if (m_tudo || m_emVista || !m_faixas.empty())
            agenda();
    } else if (o == m_vista->viewport() && e->type() == QEvent::Resize) {
        m_emVista = true;
        agenda();
    }
    return QObject::eventFilter(o, e);
}

void AjusteColunas::agenda()
{
    if (m_agendado)
        return;
    m_agendado = true;
    QTimer::singleShot(0, this, [this] {
        m_agendado = false;
        executa();
    });
}

void AjusteColunas::mudou(const QModelIndex& de, const QModelIndex& ate)
{
    if (m_tudo)
        return agenda();
    if (!de.isValid() || !ate.isValid() || std::abs(ate.row() - de.row()) >= LinhasPorFaixa
        || m_faixas.size() >= Faixas)
        return Ajusta();
    m_faixas.push_back({de, ate});
    agenda();
}

std::pair<int, int> AjusteColunas::emVista() const
{
    const QHeaderView* v = m_vista->verticalHeader();
    const int n = v->count();
    if (n == 0)
        return {0, -1};
    const int de = std::max(v->visualIndexAt(0), 0);
    int ate = v->visualIndexAt(m_vista->viewport()->height());
    if (ate < 0)
        ate = n - 1;
    return {de, std::min(ate, de + LinhasEmVista - 1)};
}

std::vector<int> AjusteColunas::larguras(int de, int ate, int colunaDe, int colunaAte) const
{
    std::vector<int> w(size_t(std::max(colunaAte - colunaDe + 1, 0)), -1);
    const QAbstractItemModel* m = m_vista->model();
    const QHeaderView* v = m_vista->verticalHeader();
    const int grade = m_vista->showGrid() ? 1 : 0;
    for (int visual = de; visual <= ate; ++visual) {
        const int linha = v->logicalIndex(visual);
        if (linha < 0 || m_vista->isRowHidden(linha))
            continue;
        for (int c = colunaDe; c <= colunaAte; ++c) {
            if (m_vista->isColumnHidden(c))
                continue;
            int& l = w[size_t(c - colunaDe)];
            l = std::max(l, m_vista->sizeHintForIndex(m->index(linha, c)).width() + grade);
        }
    }
    return w;
}

void AjusteColunas::alarga(const std::vector<int>& w, int colunaDe)
{
    QHeaderView* h = m_vista->horizontalHeader();
    for (size_t k = 0; k < w.size(); ++k) {
        const int c = colunaDe + int(k);
        if (w[k] < 0)
            continue;
        if (const int largura = std::max(w[k], h->sectionSizeHint(c)); largura > h->sectionSize(c))
            h->resizeSection(c, largura);
    }
}

void AjusteColunas::executa()
{
    if (!m_tudo && !m_emVista && m_faixas.empty())
        return;
    // A view not shown waits until it is.
    const QAbstractItemModel* m = m_vista->model();
    if (!m || !m_vista->isVisible())
        return;
    m_vista->ensurePolished();
    const int colunas = m->columnCount();
    const int ultima = colunas - 1;
    const auto [de, ate] = emVista();
    if (m_tudo) {
        const std::vector<int> w = larguras(de, ate, 0, ultima);
        QHeaderView* h = m_vista->horizontalHeader();
        for (int c = 0; c < colunas; ++c)
            if (!m_vista->isColumnHidden(c))
                h->resizeSection(c, std::max(w[size_t(c)], h->sectionSizeHint(c)));
    } else {
        const QHeaderView* v = m_vista->verticalHeader();
        for (const Faixa& f : m_faixas) {
            if (!f.de.isValid() || !f.ate.isValid())
                continue;
            const int a = v->visualIndex(f.de.row()), b = v->visualIndex(f.ate.row());
            const int c0 = std::min(f.de.column(), f.ate.column()), c1 = std::max(f.de.column(), f.ate.column());
            alarga(larguras(std::min(a, b), std::max(a, b), c0, c1), c0);
        }
        if (m_emVista)
            alarga(larguras(de, ate, 0, ultima), 0);
    }
    m_tudo = m_emVista = false;
    m_faixas.clear();
}

} // namespace koru
