#include "files/SegueLinhaRelatorio.h"

#include "frame/FrameSinal.h"
#include "frame/ICanal.h"
#include "platform/FormatSettings.h"
#include "platform/SafePath.h"

#include <QFileInfo>

#include <cmath>

namespace koru {

namespace {

// A day number to the whole second, as the report writes dates (after rounding to the
// millisecond): a row stored as 15:00:00.4 is the line "15:00:00".
qint64 segundos(double dia) { return qint64(std::floor(std::nearbyint(dia * 86400000.0) / 1000.0)); }

// The report's column of a tab's kind in "Relatório Padrão 2": velocity 1, acceleration 3, and
// envelope 2, where the report also puts the other sensors.
int colunaDaNorma(int norma) { return norma == 2 ? 1 : norma == 1 ? 3 : 2; }

// The trend row of a tab for kind 0 and a line's date: from the newest down (the table's last
// row is the empty one), the first not later than the line; the newest when none is.
int linhaDaData(const TFrameSinal& f, double data)
{
    const qint64 limite = segundos(data);
    for (int r = LinhaDadosTendencia; r < f.TabTendencia.RowCount() - 1; ++r)
        if (segundos(f.Get_Data_Tend(r)) <= limite)
            return r;
    return LinhaDadosTendencia;
}

} // namespace

QString ConfigDaLinha(const QString& base, const QString& relativo)
{
    if (relativo.trimmed().isEmpty())
        return {};
    const QString config = resolveDentroDe(base, relativo);
    return !config.isEmpty() && QFileInfo(config).isFile() ? config : QString();
}

void SegueLinhaRelatorio(const std::vector<std::vector<TFrameSinal*>>& janelas, int tipo, int coluna,
                         const QString& textoData)
{
    double data = 0;
    if (tipo == 0 && !TryStrToDateTime(textoData, data))
        data = 0;
    const bool abaDaColuna = tipo == 1 && coluna >= 1 && coluna <= 3;
    int aba = 0;
    for (const std::vector<TFrameSinal*>& frames : janelas) {
        if (frames.empty())
            continue;
        if (abaDaColuna) {
            for (size_t k = 0; k < frames.size(); ++k)
                if (colunaDaNorma(frames[k]->Norma.Index) == coluna) {
                    aba = int(k);
                    break;
                }
            if (aba < int(frames.size()))
                frames.front()->Canal().MostraAba(aba);
        }
        for (TFrameSinal* f : frames) {
            f->SelecionaCelulaTendencia(tipo == 0 ? linhaDaData(*f, data) : LinhaDadosTendencia, f->TabTendencia.Col);
            f->AtualizaControles();
        }
    }
}

} // namespace koru
