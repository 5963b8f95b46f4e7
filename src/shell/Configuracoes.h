#pragma once
// The per-user settings file "KORU.ini" in the settings folder: every section and key that the
// program keeps, with its default, read and written through the INI class. The main window
// reads the whole file once at start-up and hands each window its values at the moment it
// takes them; at close (and when the preferences are confirmed) it gathers them back and
// writes the file over what was there, keeping every other line.
#include "balancing/IniBalanceamento.h"
#include "shell/ModeloPreferencias.h"

#include <QLocale>
#include <QString>
#include <QStringList>

#include <optional>

namespace koru {

class IniFile;

// The settings folder (the per-user application data folder, ending in Ostrelin/KORU) with a
// trailing separator; empty when the desktop gives none.
QString GetSpecialFolderPath();
// The settings file in that folder; empty when there is no folder.
QString CaminhoArquivoIni();
// A folder with a trailing separator; an empty text stays empty (it never becomes "/").
QString ComBarra(const QString& pasta);
// A folder that the program names on its own where the original named a Windows folder
// ("C:\", "c:\", "\Documentos\..."): the same place below the user's home folder.
QString PastaDoUsuario(const QString& relativa = {});

struct TIniConexao {
    QString PortaRemota = QStringLiteral("40");
    bool Internet = false;
    bool Intranet = false;
    bool MaquinaVirtual = false;     // a fresh installation selects it
    QString URL;                     // the remote server (a setting of the installation)
    QString NomeIP;
    QString Ip;                      // empty: the address field keeps its own
    QString URLFirmware;             // the ZR450 firmware archive; empty: no update
};

// Keys of the route windows (route transfer and route editor).
struct TIniRotas {
    QString RotaImportaOrigem, ImportaDadosOrigem, DirBaseRemoto;
    int EditorRotasTop = 0, EditorRotasLeft = 0, EditorRotasWidth = 800, EditorRotasHeight = 600;
    bool LimpaAposExport = true;
    QString DirColetor;              // default: the home folder
};

struct TIniWebcam {
    int Device = 0, Resolucao = 0;   // never negative
    bool AutoSize = true, Stretch = true;
};

struct TIniAgendador {
    int FonteSize = 10;
    QString FonteName = QStringLiteral("Arial");
    bool Ativo = false;              // written by the scheduler, not by the settings writer
    QString Arquivo;                 // agenda, relative to the base folder; idem
};

struct TConfiguracoes {
    bool existia = false;            // the file existed when it was read

    // [Idioma]: the checked language item(s).
    bool English = false, Portugues = true, Espanhol = false;

    // [Opções], main window. The folders DiretorioBase, DiretorioRotas and DiretorioDashBoard
    // are the folder edits of the preferences (Prefs.DirectoryEdit...; see PastasEfetivas).
    int Top = 0, Left = 0, Height = 600, Width = 800;
    // [Opções], written only.
    int Canais = 8;
    QString PortSerial;
    // [Opções] VersaoHardware.
    int VersaoHardware = 0;
    // The preference keys of [Opções], [Preferências] and [Inspecao], and FiguraGrafico.
    ValoresPreferencias Prefs;
    TIniRotas Rotas;
    // [Opções], read after the main window is shown.
    int RelatorioPadrao = 0;
    std::optional<int> FrmSimulaTop, FrmSimulaLeft;  // none: placed at the main window's corner
    QString DiretorioCSV, DiretorioODS;

    TIniConexao Conexao;
    QStringList Arquivos;            // recent configurations, relative, without ".CFG9"
    TIniWebcam Webcam;
    QString DirIniFotos, DirIniDocs; // [Word]
    TIniAgendador Agendador;
    TIniBalanceamento Balanceamento;

    // Reads every section. A missing file or key gives the defaults; a file without [Idioma]
    // (a fresh installation) takes the desktop's language when it is Portuguese, English or
    // Spanish, else English; a missing file selects the virtual machine as the link.
    void Le(const IniFile& ini, const QLocale& sistema = QLocale::system());
    // Writes every section (the scheduler's Ativo and Arquivo excepted), each key in place.
    void Grava(IniFile& ini) const;
};

// The folders the program uses, from the stored ones.
struct TPastas {
    QString DiretorioBase;           // with a trailing separator
    QString DiretorioRotas;          // the base folder when none is stored
    QString DiretorioDashBoard;      // empty when none is stored
    bool baseAusente = false;        // a stored base folder that does not exist (reported)
};
// An empty stored base folder, or one that does not exist, gives the home folder.
TPastas PastasEfetivas(const TConfiguracoes& c);

} // namespace koru
