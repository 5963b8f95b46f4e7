#pragma once
// A fake ZR450 collector: it takes CR-terminated commands and answers with the reply lines of
// the collector text protocol (identification, level, cable, speed, temperature, battery,
// relay, sensor supply and gain, the acquisition of one average with its echo, progress lines,
// "CONVERTENDO", the sample line, "CPM=" and "PRONTO", the two-channel acquisition of an input
// pair, and the commands of a route collector with its storage in a folder).
// It knows no transport: the adapters (loopback TCP, pseudo-terminal, in-process HID) feed it
// the received bytes and send what it hands to `envia`.
//
// Switches inject faults: silence, slow replies, malformed bytes before each reply, an
// over-long line before each reply, dropped or short sample lines, a late reply to "R", a
// link closed in the middle of a command.
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <functional>

namespace koru::teste {

struct OpcoesColetor {
    QByteArray identificacao = "ATT=ZR450";  // reply to "ATT" and "RATT"
    QByteArray nivel = "NIVEL OK";           // reply to "NIVEL" c "7"
    QByteArray cabo = "CABO OK";             // reply to "CABO" c
    QByteArray periodoCpm = "0001E848";      // words of the "CPM=" reply (2500 RPM for ZR450)
    QByteArray temperatura = "3A98";         // "TEMP" reply: 26.8 C
    QByteArray bateria = "075";              // "BAT=" reply: 50 %
    bool silencio = false;                   // takes commands, answers nothing
    int atrasoMs = 0;                        // pause before every reply line
    bool malformadas = false;                // LF- and 0xFF-discarded bytes and an unknown line first
    bool linhaLonga = false;                 // a line of 400 characters beginning "PRONTO" first
    int linhasProgresso = 3;                 // "P=" lines of an acquisition
    int amostrasEntreK0 = 1000;              // once-per-revolution mark period (K=1)
    bool respondeIdentificacao = true;       // false: a peer that never identifies
    bool mudoAposEco = false;                // an acquisition gets its echo and then silence
    int mediasMudas = 0;                     // ...only the next this many acquisitions
    // An input whose gain index (from its "Gcx" command) is above this answers its level check
    // with "OVER"; an acquisition command with a gain digit above the other one reports "OVER"
    // before "PRONTO".
    int ganhoMaximoNivel = 5;
    int ganhoMaximoDados = 5;
    int partesAmostras = 1;                  // the sample line is sent in this many blocks
    // The sample lines of the next averages, in order, in place of the generated one; an
    // empty one leaves the line out.
    QList<QByteArray> amostrasProgramadas;
    QByteArray respostaAbortar = "AGUARDANDO";  // reply to "R" (the queued replies are dropped)
    bool abortarRespondeTarde = false;       // that reply waits for the next command, then goes
                                             // out before the command's own reply
    QByteArray derrubaNoComando;             // this command closes the link, unanswered,
    int derrubadas = 1;                      // ...this many times

    // The signal of an input (1..8) as a cosine A·cos(2πj / periodo − fase) in counts, phase
    // in degrees, period in samples (0: one revolution, `amostrasEntreK0`). An input without
    // one sends the fixed sine.
    struct Cosseno {
        double amplitude = 0;
        double fase = 0;
        double periodo = 0;
    };
    QMap<int, Cosseno> cossenos;
    // Replies to "CPM", in order, in place of `periodoCpm` (the words after "CPM="); an empty
    // one is no reply at all.
    QList<QByteArray> respostasCpm;
    // The next this many acquisitions answer with a wrong echo (another gain digit), then with
    // their replies as usual.
    int ecosErrados = 0;
    // The sample line and "PRONTO" of an acquisition with a wrong echo are not sent then but
    // after the next command is received, before its own replies (a late line).
    bool linhaTardia = false;

    // A route collector (ZR31x): its storage is this folder, "<n>.DIR" (first line the route
    // name) and "<n>/" per route, "DIRBAL" (balancing jobs), "DIRLOG/LOG.TXT" (its log). Empty:
    // "GET_ROTAS" lists two fixed routes and nothing is stored.
    QString pastaRotas;
    bool mountErro = false;                  // "IS_MOUNTED" answered "MOUNT_ERRO"
    QByteArray erroEm;                       // commands beginning so are answered "CMD_ERRO"...
    int errosCmd = 0;                        // ...this many times
    QStringList horaAcertada;                // the fields of every "SET_TIME"
    int blocosAteSilencio = -1;              // after this many more blocks sent, silence
};

class FakeCollector : public QObject {
    Q_OBJECT
public:
    explicit FakeCollector(QObject* parent = nullptr);

    OpcoesColetor opcoes;
    // The commands received, without CR, in order.
    QStringList comandos;
    // Receives every byte block the collector sends.
    std::function<void(const QByteArray&)> envia;
    // Closes the link (set by the transport).
    std::function<void()> desconecta;
    // Called with every command as it is received (before its replies).
    std::function<void(const QString&)> aoComando;

    // Bytes from the program.
    void recebe(const QByteArray& bytes);
    // Forgets a half-received command and the replies not yet sent (a new connection).
    void reinicia();
    // Replies still queued.
    int pendentes() const { return int(m_fila.size()); }

    // The sample line of one average: 2·NP characters, NP = 2^(lines index + 10), with "K0K0"
    // marks every `amostrasEntreK0` samples when k is set; the signal of input entrada (the
    // fixed sine for 0 or an input without a cosine).
    QByteArray linhaAmostras(int indiceLinhas, bool k, int entrada = 0) const;
    // The two-channel line: 4·NP characters, the pairs of inputs entrada and entrada + 1.
    QByteArray linhaDoisCanais(int indiceLinhas, bool k, int entrada) const;
    // The first input (odd) of the pair selected by the last supply or gain command.
    int primeiraEntradaPar() const { return m_par; }
    // The two characters of one sample value (-2047 .. 2048).
    static QByteArray codificaAmostra(int valor);

private:
    void comando(const QByteArray& cmd);
    void aquisicao(const QByteArray& cmd, bool doisCanais);
    bool comandoRota(const QByteArray& cmd);
    void enviaArquivos(const QString& pasta, const char* inicio, const char* fim, const QString& primeiro = {});
    int valor(int entrada, int j) const;
    void responde(const QByteArray& linha);
    void bruto(const QByteArray& bytes);
    void drena();

    int m_ganho[9] = {0, 0, 0, 0, 0, 0, 0, 0, 0};  // gain index per input 1..8
    QByteArray m_buffer;
    QByteArray m_respostaAbortarRetida;
    QList<QByteArray> m_linhaTardia;
    int m_par = 1;
    QList<QByteArray> m_fila;
    QTimer m_timer;
};

} // namespace koru::teste
