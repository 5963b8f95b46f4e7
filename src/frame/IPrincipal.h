#pragma once
// What a signal frame reads of the main window and of the preferences. The main window
// implements IPrincipal and keeps TPreferenciasFrame in step with the preferences model;
// TPrincipalDados is a plain implementation for frames without a main window (batch jobs, tests).
#include <QString>
#include <QStringList>

#include <vector>

namespace koru {

class IRotas;
class ICadastroMaquina;

// The preferences a frame reads, as typed values.
struct TPreferenciasFrame {
    int RdGroupFreqVelIni = 0;               // 0: "1kHz", 1: "2kHz" as the maximum frequency of a new frame
    int CmbBoxPrefLinhas = 2;                // lines index of a new frame ("8k")
    QString NumFreqIntegralPreferencial = QStringLiteral("2");  // high-pass frequency of a new frame
    int SpinEditFreqPrinc = 5;               // rows of the principal-frequency table (1..100)
    bool ChkBoxManterAba = false;            // keep the shown tab when acquiring
    int SpinEditAlarPadrao = 60;             // "Alarme Padrão": level steps in percent, 10..200
    bool ChkEscondePastas = true;            // channel folders hidden
    bool chk_Harm_Rot = true;                // "Mostra Harmônicos da Rotação": 1X..10X speed marks

    // Charts. Colours are 0xRRGGBB.
    unsigned ColorEditlinha = 0x000000;      // data line
    unsigned ColorEditCursor1 = 0xFF0000;    // main cursor
    unsigned ColorEditCursor2 = 0x0000FF;    // relative cursor
    unsigned ColorEditCursor3 = 0x008000;    // marks
    unsigned ColorEditFundoTexto = 0xC0C0C0; // background of the value labels
    unsigned ColorEditFundoGrafico = 0xF0F0F0; // plotting area
    int SpinnerEditLinha = 1;                // line width 1..5
    int SpinnerCursor = 2;                   // cursor width 1..5
    int SpinnerFonteSize = 5;                // chart font size 1..5 (labels take it + 8 points)
    int SpinEditInclinaTexto = 0;            // angle of the mark texts, 0..90 degrees
    bool Chk_Grade = false;                  // dotted grid lines
    bool RadioButtonEspLin = true;           // linear spectrum amplitude (else logarithmic)
    bool Chk_MostraFigura = true;            // background picture on the charts
    bool RadioButtonFiguraCanto = true;      // the picture in the top-right corner (else stretched)
    QString EnderFigura;                     // the picture file
    int RadioGroupIconesLaterias = 0;        // chart tool bars: 0 left, 1 right, 2 hidden
    int SpinnerEspessSplit = 10;             // splitter bar width 10..50
    int SplitterOpCentral = 51;              // splitter positions in percent
    int SplitterOpEsquerdo = 47;
    int SplitterOpDireito = 46;

    // Folders. The backup folder of removed measurements ("Diretório de Backup"; empty: none).
    QString DirectoryBackup;
};

// The waveform and spectrum columns of the CSV exports that a trend rebuild writes: each list
// is one column of its file; list 0 holds the abscissas, the counters the last list written.
struct TColunasCSV {
    std::vector<QStringList> Str_CSV_Tempo, Str_CSV_Espec;
    int Linha_CSV_T = 0, Linha_CSV_F = 0;
};

// The main window's quote panels that buttons show while Shift is held.
enum class TPainelCitacao { Aceleracao, Integracao, Harmonicas, Frequencia };

class IPrincipal {
public:
    virtual ~IPrincipal() = default;

    virtual bool MenuMqVirtual() const = 0;     // the virtual machine is the link
    virtual bool ImportaWave() const = 0;       // an imported waveform is being processed
    virtual bool ENABLE_Old_Wave() const = 0;   // 0.064 ms sample interval for every frequency
    virtual bool Mede64kLinhas() const = 0;     // "32k" and "64k" lines offered
    virtual bool BtnRepeat() const = 0;         // continuous reading: charts kept between passes
    // Base data folder (ending with a path delimiter), open configuration (absolute path) and
    // the selected folder of the data-folder tree.
    virtual QString DiretorioBase() const = 0;
    virtual QString NomeConfig() const = 0;
    virtual QString DiretorioDados() const = 0;

    virtual void SetContaRecebeSerial(int n) = 0;
    // The progress pane of the signal: percentage 0 and the record length in seconds as parts.
    virtual void IniciaProgressoSinal(int totalPartes) = 0;
    virtual void SetMudouConfig(bool mudou) = 0;
    // The temperature display of the main window.
    virtual void MostraTemperatura(const QString& texto) = 0;
    // Tab caption from the frame's set-up, and the channel menu.
    virtual void Set_Caption(int canal, int aba) = 0;
    virtual void Gera_Menu_Canais() = 0;

    virtual const TPreferenciasFrame& Preferencias() const = 0;
    // The CSV columns of a trend rebuild (none when the main window keeps none).
    virtual TColunasCSV* ColunasCSV() { return nullptr; }
    // The relay test button BtnRele put down and its action run: the relay-on command on
    // hardware with a relay output (see device/Rele.h). The alarm evaluation presses it while
    // a band with its relay box is above level 2; it never releases it.
    virtual void BtnReleLiga() {}
    // The scheduler's alarm list while the scheduler runs (its start button is down); null
    // otherwise. The alarm evaluation appends six texts per band in alarm.
    virtual QStringList* LStatusAgendador() { return nullptr; }
    // Shows or hides a quote panel.
    virtual void MostraPainelCitacao(TPainelCitacao, bool) {}
    // Saves the open configuration under its name (SalvaConfig); false when it was not saved.
    virtual bool SalvaConfig() { return false; }

    // BtnLerTodosCanais: down while all channels are being read.
    virtual bool LendoTodosCanais() const { return false; }
    // The routes window and the machine record (none when they do not exist).
    virtual IRotas* Rotas() { return nullptr; }
    virtual ICadastroMaquina* CadastroMaquina() { return nullptr; }
    // The dashboard status document of a configuration (full path) rewritten.
    virtual void GeraJSON(const QString& /*nomeConfig*/) {}
    // The progress pane (ProgressSinal): parts done of a total; and the status pane StatusPaneWDT.
    virtual void ProgressoSinal(int /*partes*/, int /*total*/) {}
    virtual void SetStatusPaneWDT(const QString& /*texto*/) {}
};

class TPrincipalDados : public IPrincipal {
public:
    bool mqVirtual = false;
    bool importaWave = false;
    bool oldWave = false;
    bool mede64k = false;
    bool repeat = false;
    QString diretorioBase;
    QString nomeConfig;
    QString diretorioDados;
    int contaRecebeSerial = 0;
    int progressoPartes = 0;
    bool mudouConfig = false;
    QString temperatura;
    TPreferenciasFrame prefs;

    bool MenuMqVirtual() const override { return mqVirtual; }
    bool ImportaWave() const override { return importaWave; }
    bool ENABLE_Old_Wave() const override { return oldWave; }
    bool Mede64kLinhas() const override { return mede64k; }
    bool BtnRepeat() const override { return repeat; }
    QString DiretorioBase() const override { return diretorioBase; }
    QString NomeConfig() const override { return nomeConfig; }
    QString DiretorioDados() const override { return diretorioDados; }
    void SetContaRecebeSerial(int n) override { contaRecebeSerial = n; }
    void IniciaProgressoSinal(int partes) override { progressoPartes = partes; }
    void SetMudouConfig(bool m) override { mudouConfig = m; }
    void MostraTemperatura(const QString& t) override { temperatura = t; }
    void Set_Caption(int, int) override {}
    void Gera_Menu_Canais() override {}
    const TPreferenciasFrame& Preferencias() const override { return prefs; }
    TColunasCSV csv;
    TColunasCSV* ColunasCSV() override { return &csv; }
    int rele = 0;                  // presses of the relay button
    bool agendadorAtivo = false;
    QStringList lStatus;
    void BtnReleLiga() override { ++rele; }
    QStringList* LStatusAgendador() override { return agendadorAtivo ? &lStatus : nullptr; }
    bool citacaoHarmonicas = false, citacaoFrequencia = false;
    int salvamentosConfig = 0;
    void MostraPainelCitacao(TPainelCitacao p, bool m) override
    {
        if (p == TPainelCitacao::Harmonicas)
            citacaoHarmonicas = m;
        if (p == TPainelCitacao::Frequencia)
            citacaoFrequencia = m;
    }
    bool SalvaConfig() override
    {
        ++salvamentosConfig;
        return true;
    }
    bool lerTodosCanais = false;
    IRotas* rotas = nullptr;
    ICadastroMaquina* cadastro = nullptr;
    QStringList geraJSON;          // configurations whose status document was rewritten
    int progressoFeito = 0, progressoTotal = 0;
    QString statusWDT;
    bool LendoTodosCanais() const override { return lerTodosCanais; }
    IRotas* Rotas() override { return rotas; }
    ICadastroMaquina* CadastroMaquina() override { return cadastro; }
    void GeraJSON(const QString& nome) override { geraJSON << nome; }
    void ProgressoSinal(int partes, int total) override
    {
        progressoFeito = partes;
        progressoTotal = total;
    }
    void SetStatusPaneWDT(const QString& t) override { statusWDT = t; }
};

} // namespace koru
