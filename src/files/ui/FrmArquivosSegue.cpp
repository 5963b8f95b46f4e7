// The files window's report grid followed back to the measurements: a line double-clicked (or
// clicked, in the analysis mode) opens its configuration in the channel windows and brings
// their tabs to the line's measurement.
#include "files/ui/FrmArquivos.h"

#include "files/GradeRelatorio.h"
#include "files/SegueLinhaRelatorio.h"
#include "files/ui/IPrincipalArquivos.h"
#include "files/ui/SeguraTarefa.h"
#include "platform/SafePath.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QTableView>
#include <QToolButton>

namespace koru {

void TFrmArquivos::ligaGradeRelatorio()
{
    connect(GridRelatorio, &QTableView::clicked, this, [this](const QModelIndex& i) {
        GridRelatorioClickCell(i.row(), i.column());
    });
    // A mouse press moves the current cell before its click arrives: only the moves of the
    // keyboard count as clicks here.
    connect(GridRelatorio->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& atual, const QModelIndex& antes) {
                if (atual.isValid() && QApplication::mouseButtons() == Qt::NoButton)
                    GridRelatorioCellChanging(antes.row(), atual.row(), atual.column());
            });
    // In the analysis mode the first click of a double click has followed the line already.
    connect(GridRelatorio, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        if (!ModoAnalise())
            GridRelatorioDblClickCell(i.row(), i.column());
    });
}

void TFrmArquivos::GridRelatorioClickCell(int linha, int coluna)
{
    if (ModoAnalise())
        GridRelatorioDblClickCell(linha, coluna);
}

void TFrmArquivos::GridRelatorioCellChanging(int linhaAntes, int linha, int coluna)
{
    if (linha != linhaAntes && linha >= 0)
        GridRelatorioClickCell(linha, coluna);
}

void TFrmArquivos::GridRelatorioDblClickCell(int linha, int coluna)
{
    if (coluna <= 0 || linha <= 0 || linha >= m_grade->linhas() || m_tipoGrade < 0 || m_p.AbrindoConfig())
        return;
    const QString config = ConfigDaLinha(m_base, m_grade->caminhoLinha(linha));
    if (config.isEmpty() || !podeComecar())
        return;
    // Jobs and outside requests wait until the tabs show the line.
    const SeguraTarefa segura(m_p, m_tarefa);
    const bool aberta = m_p.QuantidadeJanelas() > 0 && mesmoCaminho(config, m_p.NomeConfig());
    if (!aberta && (!confirmaTrocaConfig([this] { return m_p.MenuSalvaConfigClick(); }) || !m_p.AbreConfig(config, nullptr)))
        return;
    std::vector<std::vector<TFrameSinal*>> janelas;
    for (int j = 0; j < m_p.QuantidadeJanelas(); ++j)
        janelas.push_back(m_p.FramesJanela(j));
    SegueLinhaRelatorio(janelas, m_tipoGrade, coluna, m_grade->texto(0, linha));
}

} // namespace koru
