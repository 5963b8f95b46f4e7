#pragma once
// Batch jobs of the files window over one folder of the data tree and everything below it:
// the clean-up of old measurements and trend rows, and the change of one day's measurements
// to another day. They run without widgets; the window shows their progress and result.
#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>

namespace koru {

// Progress and stop of a job: the folder being walked (relative to the base data folder, '\'
// separators) and whether to go on (the date change asks on entering each folder; the
// clean-up has no stop).
struct TAcompanhamento {
    std::function<void(const QString& pastaRelativa)> Pasta;
    std::function<bool()> Continua;
};

struct TResultadoTarefa {
    QString Erro;             // the job was refused (nothing was touched)
    int Apagados = 0;         // measurement files deleted (clean-up)
    int LinhasEsvaziadas = 0; // trend rows emptied (clean-up)
    int Alterados = 0;        // trend rows moved to the new day (date change)
    int Movidos = 0;          // measurement files renamed to the new day (date change)
    bool Interrompido = false;
    // Relative paths of what was skipped and left as it was: measurement names that are no
    // date, folders whose trend could not be read or whose new names were taken.
    QStringList Ignorados;
    // Relative paths of what could not be deleted, written or saved.
    QStringList Falhas;
};

// The refusal of a job's folder: "Defina um Diretório de Dados" for the base data folder
// itself, a folder outside it, or no base; empty when the folder may be walked.
QString RecusaPastaTarefa(const QString& base, const QString& pasta);

// The date and time of a measurement named YYMMDD_HHMMSS (with or without ".KORU8"), year
// 2000 + YY, read strictly: six digits, "_", six digits, a real calendar date and time.
bool DataDoNomeMedida(const QString& nome, double* dia);

// The clean-up limit: `anos` calendar years (1 to 100) before `agora`, same time of day.
double LimiteAnos(double agora, int anos);

// Deletes below pasta every ".HST8", every measurement whose name dates it before limite, and
// empties ("[]") the rows of every ".HST9" whose date is before limite or cannot be read.
TResultadoTarefa LimpaArquivosAntigos(const QString& base, const QString& pasta, double limite,
                                      const TAcompanhamento& acompanhamento = {});

// Moves every measurement of day `antiga` below pasta to day `nova` (file name, "Nome" and
// "Data" of [Geral]) with its trend rows, folder by folder; deletes every ".HST8" met.
TResultadoTarefa MudaDataMedidas(const QString& base, const QString& pasta, const QDate& antiga,
                                 const QDate& nova, const TAcompanhamento& acompanhamento = {});

// "Alterados = " and the count of moved trend rows.
QString TextoAlterados(int n);

} // namespace koru
