#pragma once
// The channel object of the configuration document: every stored field of a channel window (one
// measuring point) as a plain record named after the window's controls, with its writer and its
// reader. The channel window maps its controls to and from this record; the tabs' frame objects
// ("Abas") are written and read by the signal frames and pass through here as they stand.
//
// The reader reads every key on its own: a key that is missing or cannot be converted leaves its
// field as it was (a new window's defaults, or what the window held), except where noted.
// Counts, codes and indexes outside their ranges are ignored like unreadable values.
#include "channel/Cinematica.h"
#include "platform/JsonDoc.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <optional>
#include <vector>

namespace koru {

// The sensor kinds of a channel (the five exclusive radio buttons).
enum class TipoSensor { Acelerometro, Corrente, Proximidade, Microfone, Outro };

// The belt panel's fields, as typed.
struct TConfigCorreia {
    QString Diametro_P1 = QStringLiteral("0");  // small pulley diameter, mm
    QString Diametro_P2 = QStringLiteral("0");  // large pulley diameter, mm
    QString Distancia = QStringLiteral("0");    // distance between the pulley centres, mm
    bool Entrada = true;                        // the input shaft is on pulley 1 ("P1")
    QString Massa = QStringLiteral("0");        // belt mass, g/m
    QString Tensao = QStringLiteral("0");       // set tension, N
    friend bool operator==(const TConfigCorreia&, const TConfigCorreia&) = default;
};

// The motor panel's fields, as typed.
struct TConfigMotor {
    QString Nr_Polos = QStringLiteral("0");
    QString Nr_Barras = QStringLiteral("0");   // rotor bars (slots)
    QString Freq_Rede = QStringLiteral("0");   // mains frequency
    friend bool operator==(const TConfigMotor&, const TConfigMotor&) = default;
};

struct TConfigCanal {
    // Collector input 1..8 and the point name (a folder name: see NomePontoSeguro).
    int NrCanal = 1;
    QString EditNomeCanal;
    // The speed: written with the user's decimals, never read (it comes from the link).
    float EditRPM = 0;

    // Sensor kind: at most one is checked; a channel read from a microphone's object has none.
    bool RdBtnAcel = true;
    bool RdBtnCorr = false;
    bool RdBtnProx = false;
    bool RdBtnMic = false;
    bool RdBtnOutro = false;
    bool CheckBoxICP = true;                   // sensor supply
    bool BtnK0 = false;                        // once-per-revolution sensor in use
    QString NumIOSensi = QStringLiteral("100"); // sensitivity, mV per unit, as typed
    QString EditUnidade = QStringLiteral("g");
    QString NumIO_Fre_Eletrica = QStringLiteral("60"); // electrical frequency of the diagnosis, Hz
    bool CheckBoxGanhoAuto = true;
    bool ckbxCabo = true;                      // cable check before an acquisition

    // Window placement (read only when new windows are left where they were).
    int Top = 0, Left = 0, Height = 0, Width = 0;

    TConfigCorreia Correia;
    TConfigMotor Corrente;

    // The fault-frequency table: one element per row of each column (one empty row at least).
    QStringList FSincXRPM{QString()};
    QStringList FSincDesc{QString()};

    // One frame object per tab, in tab order (written and read by the signal frames).
    std::vector<Json> Abas;
    // File name (no folder) of each tab's trend document, in tab order (written only).
    QStringList Historico;

    // The bearings of the point in grid order, ending with one free entry (empty maker).
    std::vector<TRol> TabelaRol{TRol{}};

    // Gearbox input: 0 "RPM Principal", 1 "Saída Planetário", 2 "Saída Polia".
    int RedutorEntradaRPM = 0;
    TRedutor Redutor{};
    // Planetary input: 0 "RPM Principal", 1 "Saída Redutor", 2 "Saída Polia".
    int PlanetarioEntradaRPM = 0;
    TRedPlanetario RedPlanetario{};

    // The checked kind, or none (a microphone's object read back).
    std::optional<TipoSensor> Sensor() const;
    // Checks one kind (the others go off) and applies what the kind implies: the unit follows
    // ("g", "Amp", "µm", "db"; "Outro" keeps the typed unit) and only an accelerometer keeps
    // the sensor supply.
    void SelecionaSensor(TipoSensor tipo);
    // The number of tabs a window holds after reading: one per frame object, one at least.
    int NumeroAbas() const { return std::max<int>(1, int(Abas.size())); }
};

// Options of the reader.
struct TLeituraCanal {
    // The preference "Alinhar Novas Janelas" is "Nenhum": the placement keys are read.
    bool lePosicao = false;
};

// The point name read from a document: trimmed, and kept as stored when it is a safe folder
// name (nomePastaSeguro: "BOMBA 1.5", "M1: Vert"); empty otherwise ("..\x", "C:\Windows").
QString NomePontoSeguro(const QString& nome);
// The point name as it is typed or pasted: the characters that names cannot hold (those of
// FiltraCaracterNome, control characters and "*") are dropped; the blanks stay while it is
// typed, and the name is trimmed where it is used.
QString FiltraNomePonto(const QString& nome);

// The channel object of a window.
Json EscreveObjetoCanal(const TConfigCanal& c);
// Reads a channel object into c (see the rules at the top).
void LeObjetoCanal(const Json& objeto, TConfigCanal& c, const TLeituraCanal& opcoes = {});

} // namespace koru
