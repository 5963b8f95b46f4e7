// Single rows of a signal frame's history: a selected trend row opens its measurement, a row is
// removed with its measurement file, a double click gives a row the channel window's speed, and
// the Bode view plots a harmonic of the Bode table against the speed.
#include "frame/FrameSinal.h"

#include "core/FastCopy.h"
#include "core/Geral.h"
#include "frame/ICanal.h"
#include "frame/IPrincipal.h"
#include "frame/IRotas.h"
#include "platform/FormatSettings.h"
#include "platform/Messages.h"
#include "platform/SafePath.h"
#include "platform/Translate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace koru {

namespace {

constexpr TGrafico T = TGrafico::Tendencia;
// Harmonic columns of the Bode table, 3 to 2 + NumeroBode. Column 2 holds the speed, so Col_Bode
// is kept inside this range wherever it is set.
constexpr int PrimeiraHarmonica = 3, UltimaHarmonica = 2 + NumeroBode;

QString nativo(const QString& caminho) { return QDir::toNativeSeparators(caminho); }

// True when both files hold the same bytes.
bool mesmoConteudo(const QString& a, const QString& b)
{
    // Different sizes settle the answer without reading any data, and a file that can't be opened
    // counts as different.
    QFile fa(a), fb(b);
    if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly) || fa.size() != fb.size())
        return false;
    // An empty block before the end means a failed read. It counts as a difference, which also
    // keeps the loop from running forever.
    while (!fa.atEnd()) {
        const QByteArray x = fa.read(BlocoCopia), y = fb.read(BlocoCopia);
        if (x.isEmpty() || x != y)
            return false;
    }
    return fb.atEnd();
}

// A copy of the file that is known to hold its bytes: a new copy (an existing file of that
// name is never replaced), or one already there with the same bytes.
bool copiaVerificada(const QString& origem, const QString& destino)
{
    const QFileInfo alvo(destino);
    // exists() is false for a link whose target is gone, so links are tested separately. A link is
    // never accepted as the copy, even when its target has the same bytes.
    if (alvo.exists() || alvo.isSymLink())
        return alvo.isFile() && !alvo.isSymLink() && mesmoConteudo(origem, destino);
    return QDir().mkpath(alvo.path()) && FastCopyFile(origem, destino) && mesmoConteudo(origem, destino);
}

} // namespace

// The new cell is current while the handler runs. Only a refusal puts the old cell back.
void TFrameSinal::SelecionaCelulaTendencia(int linha, int coluna)
{
    GaranteHistorico();
    const int linhaAntes = TabTendencia.Row, colunaAntes = TabTendencia.Col;
    TabTendencia.Row = linha;
    TabTendencia.Col = coluna;
    if (!TabTendenciaCellChanging(linhaAntes, colunaAntes, linha, coluna)) {
        TabTendencia.Row = linhaAntes;
        TabTendencia.Col = colunaAntes;
    }
}

// False is returned only when ConfirmaDescarte refuses. The other early exits return true: the
// selection may move although no measurement is opened.
bool TFrameSinal::TabTendenciaCellChanging(int oldRow, int oldCol, int newRow, int newCol)
{
    GaranteHistorico();
    const TGrade& t = TabTendencia;
    NomeArquivoSinalOld.clear();
    BtnRemoveLinha.Enabled = newRow >= LinhaDadosTendencia;
    if (m_principal->LendoTodosCanais() || Salvando)
        return true;
    const IRotas* rotas = m_principal->Rotas();
    // Outside analysis mode, a move along the same row opens nothing, and a row outside the data,
    // including the last grid row, just clears the charts. Analysis mode skips both shortcuts.
    if (!(rotas && rotas->chkbxAnalise())) {
        if (newRow == oldRow && newCol != oldCol)
            return true;
        if (newRow < LinhaDadosTendencia || newRow >= t.RowCount() - 1) {
            LimpaGraficos();
            return true;
        }
    }
    // Asked before the band, the file name and the charts change, so a refusal leaves the open
    // measurement in place.
    if (!ConfirmaDescarte())
        return false;
    BtnRemoveLinha.Enabled = newRow >= LinhaDadosTendencia && newRow < t.RowCount() - 1;
    // Band columns start at 4, so column 6 selects band 2. Nothing is redrawn when the column is
    // unchanged and its band is already the one shown.
    if (!(newCol == oldCol && ComboBoxTendencia == newCol - 4)) {
        if (newCol >= 4 && newCol < 4 + NumeroBandas) {
            ComboBoxTendencia = newCol - 4;
            ComboBoxTendenciaChange();
        }
        Atualiza_Hist_Maquina();
        BtnAutoTendClick();
    }
    const double data = Get_Data_Tend(newRow);
    NomeArquivoSinal = DiretorioDeDados.isEmpty() ? QString()
                                                  : DiretorioDeDados + NomeArquivoDaData(data) + QStringLiteral(".KORU8");
    AbreArquivo();
    // The position bar follows (after the opening, which clears the pane when there is no file).
    PosicionaBarrasTendencia(newRow);
    return true;
}

// The measurement file is dealt with before the row. Any failure or a negative answer returns
// false with the row still in the table.
bool TFrameSinal::RemoveLinha(int linha, bool confirma)
{
    GaranteHistorico();
    TGrade& t = TabTendencia;
    if (linha < LinhaDadosTendencia || linha >= t.RowCount())
        return false;
    const double data = Get_Data_Tend(linha);
    const QString arquivo = data > 0 && !DiretorioDeDados.isEmpty()
                                ? DiretorioDeDados + NomeArquivoDaData(data) + QStringLiteral(".KORU8")
                                : QString();
    const QFileInfo info(arquivo);
    // A link with a missing target still counts as a file here, so it doesn't lead to the question
    // about a missing file.
    const bool existe = !arquivo.isEmpty() && (info.exists() || info.isSymLink());
    // Asked only for a dated row whose file is gone. A row without a date has no file to lose and
    // is removed without a question.
    if (confirma && !existe && data > 0) {
        IRotas* rotas = m_principal->Rotas();
        const bool afasta = rotas && rotas->Visivel() && !rotas->chkbxAnalise();
        if (afasta)
            rotas->Minimiza();
        const Resposta r = messages().question(tr_("Arquivo não existe. Remover a linha?") + QLatin1Char(' ')
                                               + t.Cells(0, linha) + QStringLiteral(" ?"));
        // Restored before the answer is examined, so the window comes back after either answer.
        if (afasta)
            rotas->Restaura();
        if (r != Resposta::Sim)
            return false;
    }
    if (existe) {
        // The file is deleted only once a copy of it is safe: below the backup folder, at its
        // place relative to the base data folder, or in the desktop trash without one.
        const QString backup = m_principal->Preferencias().DirectoryBackup.trimmed();
        if (backup.isEmpty()) {
            if (!EnviaLixeira(arquivo)) {
                My_Message(tr_("Não foi possível mover o arquivo para a lixeira") + QLatin1Char('\n') + nativo(arquivo));
                return false;
            }
        } else {
            // An empty relative path gives no place below the backup folder, so the removal stops
            // with the file untouched.
            QString relativo = caminhoRelativo(m_principal->DiretorioBase(), arquivo);
            if (relativo.isEmpty()) {
                My_Message(tr_("O arquivo não está no diretório de dados; não foi feito o backup") + QLatin1Char('\n')
                           + nativo(arquivo));
                return false;
            }
            const QString destino = QDir(backup).filePath(relativo.replace(QLatin1Char('\\'), QLatin1Char('/')));
            if (!copiaVerificada(arquivo, destino)) {
                My_Message(tr_("Não foi possível fazer o backup de") + QLatin1Char(' ') + nativo(arquivo)
                           + QLatin1Char('\n') + nativo(destino));
                return false;
            }
            // If the deletion fails, the copy stays in the backup folder. A later attempt finds it
            // there with the same bytes and goes on to delete.
            if (!QFile::remove(arquivo)) {
                My_Message(tr_("Não foi possível apagar o arquivo") + QLatin1Char(' ') + nativo(arquivo));
                return false;
            }
        }
    }
    // The last grid row is not a data row: the loops over the history start at RowCount() - 2. It
    // is therefore emptied in place, not taken out.
    if (linha < t.RowCount() - 1) {
        RemoveLinhaTendencia(linha);
    } else {
        t.LimpaLinha(linha);
        PosicionaBarrasTendencia(t.Row);
    }
    // The row that became current is opened (after the last row, the charts are cleared).
    TabTendenciaCellChanging(t.Row, t.Col, t.Row, t.Col);
    TabelaDesatualizada = true;
    ComboBoxTendenciaChange();
    return true;
}

void TFrameSinal::BtnRemoveLinhaClick()
{
    GaranteHistorico();
    if (RemoveLinha(TabTendencia.Row, true))
        BtnSalvaTendencia.Enabled = true;
}

void TFrameSinal::BtnBodeClick()
{
    GaranteHistorico();
    // With the Bode view switched off, the trend drawing takes the chart back.
    if (!BtnBode) {
        ComboBoxTendenciaChange();
        return;
    }
    IGraficoFrame& g = *m_graficos;
    const TGrade& b = TabBode;
    TabBode.Col = std::max(TabBode.Col, PrimeiraHarmonica);
    // The bar runs against the rows: Position equal to Max gives the first data row, the newest,
    // and Max - 3 gives the row three below it.
    Row_Bode = ScrollBarTendencia.Max - ScrollBarTendencia.Position + LinhaDadosBode;
    Col_Bode = std::clamp(Col_Bode, PrimeiraHarmonica, UltimaHarmonica);
    g.DesligaRotulos(T, 14, 15);
    g.DesligaRotulos(T, 1, 1);
    g.Limpa(T);
    Atualiza_Hist_Maquina();
    g.EixoXDatas(T, false);
    g.Titulos(T, QStringLiteral("RPM"), Norma.Unidade);
    g.CorDados(T, TCorGrafico::Linha);
    g.EspessuraLinha(T, float(std::clamp(m_principal->Preferencias().SpinnerEditLinha, 1, 5)));
    // The measurements in time order, oldest first, against the speed.
    Max.Tend = 0;
    Max.Bode_Max = 0;
    // Starts above any real speed so that the first point replaces it. It is set to 0 afterwards
    // if no row had a speed.
    Max.Bode_Min = 1e11f;
    std::vector<double> x;
    std::vector<float> y;
    for (int r = b.RowCount() - 2; r >= LinhaDadosBode; --r) {
        // Rows without a speed have no place on the axis and are left out.
        if (b.Cells(2, r).isEmpty())
            continue;
        const float rpm = float(b.Numero(2, r)), v = float(b.Numero(Col_Bode, r));
        x.push_back(rpm);
        y.push_back(v);
        Max.Tend = std::max(Max.Tend, v);
        Max.Bode_Max = std::max(Max.Bode_Max, rpm);
        Max.Bode_Min = std::min(Max.Bode_Min, rpm);
    }
    if (x.empty())
        Max.Bode_Min = 0;
    g.SerieDatas(T, 1, x.data(), y.data(), int(x.size()));
    GraficoBode();
    BtnAutoTendClick();
}

// Marks the point at Row_Bode and Col_Bode, which callers set first. A row outside the data or
// without a speed gets no label, but the chart is still shown.
void TFrameSinal::GraficoBode()
{
    GaranteHistorico();
    IGraficoFrame& g = *m_graficos;
    const TGrade& b = TabBode;
    if (Row_Bode < LinhaDadosBode || Row_Bode > b.RowCount() - 2 || b.Cells(2, Row_Bode).isEmpty()) {
        g.DesligaRotulos(T, 13, 13);
        g.Mostra(T);
        return;
    }
    const double rpm = b.Numero(2, Row_Bode), v = b.Numero(Col_Bode, Row_Bode);
    g.Cursor(T, 1, rpm, 0);
    const TFaixa f = g.Faixa(T);
    TRotulo rot;
    rot.Texto = b.Cells(Col_Bode, Row_Bode) + QLatin1Char(' ') + Norma.Unidade + QLatin1Char('\r')
                + b.Cells(2, Row_Bode) + QLatin1Char(' ') + QStringLiteral("RPM");
    rot.Estilo = TEstiloRotulo::Caixa;
    rot.NosDados = true;
    rot.X = rpm;
    rot.Y = v;
    // The side depends on the middle of the visible axis. From 0 to 3000 the middle is 1500: 1200
    // RPM gives Esquerda, while 1500 and 1800 give Direita.
    rot.Alinha = (f.XMin + f.XMax) / 2 > rpm ? TAlinhaRotulo::Esquerda : TAlinhaRotulo::Direita;
    // The preference is limited to 1..5, giving sizes 9 to 13.
    rot.Tamanho = std::clamp(m_principal->Preferencias().SpinnerFonteSize, 1, 5) + 8;
    g.Rotulo(T, 13, rot);
    if (BtnAutoEscTend)
        BtnAutoTendClick();
    g.Mostra(T);
}

void TFrameSinal::TabBodeCellChanging(int oldRow, int oldCol, int newRow, int newCol)
{
    GaranteHistorico();
    if (!BtnBode)
        return;
    // At least 1, because std::clamp below needs a lower bound that does not exceed the upper one.
    const int max = std::max(ScrollBarTendencia.Max, 1);
    // The inverse of the row calculation in BtnBodeClick. The bar must move before that method is
    // called, since it recomputes Row_Bode from the position.
    ScrollBarTendencia.Position = std::clamp(max - newRow + LinhaDadosBode, 1, max);
    if (newCol < PrimeiraHarmonica || oldCol < PrimeiraHarmonica)
        newCol = oldCol = PrimeiraHarmonica;
    newCol = std::min(newCol, UltimaHarmonica);
    Row_Bode = newRow;
    Col_Bode = newCol;
    TabBode.Row = newRow;
    TabBode.Col = newCol;
    // Another harmonic needs a new curve, while another row only moves the cursor and label along
    // the existing one.
    if (newCol != oldCol)
        BtnBodeClick();
    else if (newRow != oldRow)
        GraficoBode();
}

bool TFrameSinal::TabTendenciaDblClick()
{
    GaranteHistorico();
    TGrade& t = TabTendencia;
    if (t.Row < LinhaDadosTendencia || t.Row >= t.RowCount() - 1)
        return false;
    DefineRPM(m_canal->EditRPM());
    // Moves one column to the right and stops at the last one.
    t.Col = std::min(t.Col + 1, t.ColCount() - 1);
    return true;
}

void TFrameSinal::TabBodeClickCell(int linha, int coluna)
{
    GaranteHistorico();
    Row_Bode = linha;
    // Only the column is limited here, because GraficoBode checks the row itself but not the
    // column.
    Col_Bode = std::clamp(coluna, PrimeiraHarmonica, UltimaHarmonica);
    GraficoBode();
}

} // namespace koru
