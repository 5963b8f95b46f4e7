// Measurement backups and the clean-up of a set-up's history: measurement files moved into the
// set-up's backup folder "BKP" (the pile of spectra around the first alarm, spectra older than
// a limit) and old trend rows removed after a backup of the trend document.
#include "frame/LimpezaTendencia.h"

#include "core/FastCopy.h"
#include "core/Geral.h"
#include "frame/FrameSinal.h"
#include "platform/FormatSettings.h"
#include "platform/Messages.h"
#include "platform/Translate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace koru {

namespace {

// A measurement file of the set-up folder moved into its backup folder under the same name.
// A missing file, or one whose name the backup folder already holds, stays where it is.
bool moveParaBackup(const TFrameSinal& f, double data)
{
    if (!(data > 0) || f.DiretorioDeDados.isEmpty())
        return false;
    const QString nome = NomeArquivoDaData(data) + QStringLiteral(".KORU8");
    const QFileInfo origem(f.DiretorioDeDados + nome);
    if (!origem.exists() && !origem.isSymLink())
        return false;
    // QFile::rename never replaces an existing file.
    return QFile::rename(origem.filePath(), f.PastaBackup() + nome);
}

} // namespace

double DataLimiteLimpeza(double recente, int quantidade, int unidade)
{
    quantidade = std::max(quantidade, 1);
    if (unidade != 0)
        return recente - quantidade;
    QDate data;
    QTime hora;
    decompoeData(recente, data, hora);
    return data.isValid() ? dataHoraParaNumero(data.addMonths(-quantidade), hora) : recente;
}

QString TextoTamanhoBackup(qint64 bytes)
{
    return bytes >= 1000000 ? QString::number(bytes / 1000000) + QStringLiteral("Mb")
                            : QString::number(bytes / 1000) + QStringLiteral("kb");
}

QString TFrameSinal::PastaBackup() const
{
    return DiretorioDeDados.isEmpty() ? QString() : DiretorioDeDados + QStringLiteral("BKP/");
}

void TFrameSinal::AposSalvar()
{
    GaranteHistorico();
    ChkBxEliminaEspectrosClick();
    ChkBxEliminaLinhasClick();
}

void TFrameSinal::CheckBoxPilhaClick()
{
    GaranteHistorico();
    if (CheckBoxPilha)
        PilhaEspectros();
}

void TFrameSinal::PilhaEspectros()
{
    GaranteHistorico();
    if (DiretorioDeDados.isEmpty() || !QDir().mkpath(PastaBackup()))
        return;
    const TGrade& t = TabTendencia;
    const int n = std::max(SpinnerPilhaEspectro, 1);
    bool alarme = false;
    int contados = 0;
    // From the oldest row on: the oldest n + 1 are kept, then each row moves the file of the row
    // n places older until the first alarm (band cells read as shown).
    for (int r = t.RowCount() - 2; r >= LinhaDadosTendencia; --r) {
        for (int j = 0; j < NumeroBandas && !alarme; ++j) {
            const float n1 = Alarme.Nivel1[size_t(j)], n2 = Alarme.Nivel2[size_t(j)];
            const float v = float(t.Numero(j + 4, r));
            alarme = n1 != 0 && n2 != 0 && v != 0 && (v > n2 || v > n1);
        }
        if (contados <= n)
            ++contados;
        else if (!alarme)
            moveParaBackup(*this, Get_Data_Tend(r + n));
    }
}

void TFrameSinal::ChkBxEliminaEspectrosClick()
{
    GaranteHistorico();
    const double recente = Get_Data_Tend(LinhaDadosTendencia);
    if (ChkBxEliminaEspectros && recente > 0)
        MoveEspectrosAntigos(DataLimiteLimpeza(recente, SpinnerEliminaEspectro, ComboBoxEliminaEspectro));
}

int TFrameSinal::MoveEspectrosAntigos(double limite)
{
    GaranteHistorico();
    if (DiretorioDeDados.isEmpty() || !QDir().mkpath(PastaBackup()))
        return 0;
    int movidos = 0;
    for (int r = TabTendencia.RowCount() - 2; r >= LinhaDadosTendencia; --r) {
        const double d = Get_Data_Tend(r);
        if (d == 0 || d >= limite)
            break;
        movidos += moveParaBackup(*this, d) ? 1 : 0;
    }
    return movidos;
}

bool TFrameSinal::ChkBxEliminaLinhasClick()
{
    GaranteHistorico();
    if (!ChkBxEliminaLinhas)
        return true;
    // The trend document as it stands goes into the backup folder before anything is removed.
    const QFileInfo documento(NomeHistorico);
    if (!NomeHistorico.isEmpty() && documento.exists()) {
        const QString pasta = PastaBackup();
        const QString prefixo = NomeArquivoDaData(agoraNumero()) + QLatin1Char(' ');
        QString destino = pasta + prefixo + documento.fileName();
        for (int k = 2; QFileInfo::exists(destino) || QFileInfo(destino).isSymLink(); ++k)
            destino = pasta + prefixo + documento.completeBaseName() + QStringLiteral(" (") + QString::number(k)
                      + QStringLiteral(").") + documento.suffix();
        if (!QDir().mkpath(pasta) || !FastCopyFile(NomeHistorico, destino)) {
            My_Message(tr_("Não foi possivel fazer o Backup do histórico"));
            return false;
        }
    }
    TGrade& t = TabTendencia;
    const double recente = Get_Data_Tend(LinhaDadosTendencia);
    if (recente > 0) {
        const double limite = DataLimiteLimpeza(recente, SpinnerEliminaLinhas, ComboBoxEliminaLinhas);
        MoveEspectrosAntigos(limite);
        // The oldest rows go with their Bode rows; the current row stays where it was.
        const int atual = t.Row;
        for (int r = t.RowCount() - 2; r >= LinhaDadosTendencia; r = t.RowCount() - 2) {
            const double d = Get_Data_Tend(r);
            if (d == 0 || d >= limite)
                break;
            RemoveLinhaTendencia(r);
        }
        t.Row = std::clamp(atual, LinhaDadosTendencia, std::max(t.RowCount() - 2, LinhaDadosTendencia));
        TabBode.Row = t.Row - (LinhaDadosTendencia - LinhaDadosBode);
        PosicionaBarrasTendencia(t.Row);
    }
    ComboBoxTendenciaChange();
    BtnSalvaTendenciaClick();
    return true;
}

void TFrameSinal::TamanhoBackup()
{
    const qint64 bytes = PastaBackup().isEmpty() ? 0 : TamanhoPasta(PastaBackup());
    StatusPaneBKP = tr_("Arquivo de Backup") + QStringLiteral(" = ") + TextoTamanhoBackup(bytes);
}

} // namespace koru
