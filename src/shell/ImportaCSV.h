#pragma once
// The CSV time import: a CSV file with one stored waveform per line becomes measuring points
// below the base folder, each with its configuration document, its measurements and trends.
//
// Each line after the heading: the point's path, date and time, unit, detection, channel, the
// number of samples N, the duration T in seconds, the speed in Hz, process, unit text, then the
// N samples; fields separated by ';' (a field in double quotes may hold ';').
//
// This is the part without windows: the reading of the file, the rules of each line, the
// set-up and the signal of a frame, the error list, and the run over the lines, which reaches
// the channel window and the configuration document through ImportacaoCSVHost.
#include "core/Tipos.h"
#include "platform/ListaCSV.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace koru {

class TFrameSinal;

// The fields of one line: split at ';', a field in double quotes keeps its ';' and a doubled
// quote stands for one; blanks are part of the fields.
QStringList CamposCSV(const QString& linha);

// The rules of one line (LinhaCSV). The path "\Hierarquia\...\<point><suffix>" gives:
// `Ponto` the last component, trimmed, without its suffix "A" (acceleration set-ups) or "E3"
// (envelope); `Caminho` the folder of the other components below the base folder, as a local
// path ending with '/', after the characters / * ? > < : are removed and double blanks made
// single. The line is wrong (`Erro`) when the path does not begin with "\Hierarquia\", a
// component or the point name is not a safe name, the folder would not lie inside the base
// folder, the suffix is missing, the unit is not "g", "gE" or "mm/s", a number does not read,
// or there are fewer than N samples. Nothing is created here.
TValCSV LinhaCSV(const QStringList& campos, const QString& diretorioBase);
// The text that names a line in the error list: Caminho + Ponto (the path as read when the
// line is wrong before its folder is known).
QString TextoErroCSV(const TValCSV& v);

// The error list beside the CSV file: its path with the extension replaced by "Erro.TXT".
QString NomeListaErroCSV(const QString& arquivoCsv);

class ListaErroCSV {
public:
    explicit ListaErroCSV(const QString& caminho) : m_caminho(caminho) {}
    // Adds a text once and saves the list (atomically, UTF-8, CRLF lines). False when saving
    // failed.
    bool RegistraErro(const QString& texto);
    const QStringList& linhas() const { return m_linhas; }
    QString caminho() const { return m_caminho; }

private:
    QString m_caminho;
    QStringList m_linhas;
};

// The set-up of a tab's frame for one line (PreparaFrame): kind from the unit, lines from N,
// maximum frequency from d = Round(N / (T × 2.5)), sample interval and line spacing. False
// when the line gives no set-up (N is not 1024 to 32768 in powers of two, or d is below 0 or
// above 15000): it is then neither processed nor saved.
bool PreparaFrame(TFrameSinal& f, const TValCSV& v);
// The frame's signal from the line's samples (CopiaSinal): resampled to the frame's sample
// interval through the spectrum, the waveform and the final spectrum of 2·NP lines with their
// overall values and the measurement's names. The caller saves it.
void CopiaSinal(TFrameSinal& f, const TValCSV& v);

// The channel window and the configuration document, as the import needs them.
class ImportacaoCSVHost {
public:
    virtual ~ImportacaoCSVHost() = default;
    // A new point: channel window 0 (made when there is none) set for it. Its folder `Caminho`
    // exists and is the selected data folder; the window's tabs are closed but the first, whose
    // trend is cleared; its name is `Ponto`, its speed `RPM`, its caption the folder relative to
    // the base folder. False when the window cannot be set (the line is wrong).
    virtual bool NovoPonto(const TValCSV& v) = 0;
    // The frame of tab `aba` of channel window 0 (added when the window has fewer tabs), made
    // the active tab. Null when there is none.
    virtual TFrameSinal* Aba(int aba) = 0;
    // Saves the frame's measurement with its trend row (ButtonSalvarSinalClick).
    virtual bool SalvaMedida(TFrameSinal& f) = 0;
    // Writes the configuration document of the point (SalvaConfig, with each tab's trend).
    virtual bool SalvaConfig(const QString& nomeConfig) = 0;
    // Processes window messages after each line; true when the user stopped the import.
    virtual bool processa() { return false; }
};

struct ResultadoCSV {
    int linhas = 0;           // lines after the heading
    int salvas = 0;           // measurements saved
    int erradas = 0;          // wrong lines (and lines whose handling failed)
    int ignoradas = 0;        // lines that give no set-up
    bool parado = false;      // stopped by the user
    QString listaErros;       // the error list's path
    QStringList erros;        // its texts
};

// Runs the import of a CSV file (ImportaCSVTempo). Wrong lines and lines that give no set-up
// are listed in the error list, saved beside the file after each addition; a previous list
// of that name is removed first. False with a message when the file cannot be read.
bool ImportaCSVTempo(const QString& arquivo, const QString& diretorioBase, ImportacaoCSVHost& host,
                     ResultadoCSV& resultado, QString* erro);
// The message at the end of an import: "Arquivo importado com sucesso." only when no line was
// wrong or left out, else "Lista de arquivos com erros".
QString MensagemFimCSV(const ResultadoCSV& r);

} // namespace koru
