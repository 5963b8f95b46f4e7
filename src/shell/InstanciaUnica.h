#pragma once
// One running KORU per user. The first instance listens on a local socket in the user's runtime
// folder, reachable by that user alone; a later instance finds it there, asks it to come to the
// front and hands it the documents named on its command line, as absolute paths.
#include <QObject>
#include <QString>
#include <QStringList>

class QLocalServer;
class QLocalSocket;

namespace koru {

class InstanciaUnica : public QObject {
    Q_OBJECT
public:
    // The socket path: the user's runtime folder and "koru-instancia".
    static QString CaminhoPadrao();

    explicit InstanciaUnica(const QString& caminho = CaminhoPadrao(), QObject* parent = nullptr);
    ~InstanciaUnica() override;

    // True when another instance answers on the socket.
    bool InstanciaAnterior(int esperaMs = 1000) const;
    // Asks the running instance to come to the front and hands it each argument, in order, as
    // an absolute path (relative ones are taken from pastaAtual). False when it could not be
    // reached or the hand-over was cut.
    bool EnviaParametros(const QStringList& argumentos, const QString& pastaAtual, int esperaMs = 3000) const;
    // Listens as the running instance; a socket left by an instance that ended is replaced.
    // False when a live instance holds it or it cannot be made.
    bool Escuta();
    bool Escutando() const;

signals:
    void trazerParaFrente();
    void parametroRecebido(const QString& argumento);

private:
    void novaConexao();
    void leMensagens(QLocalSocket* s);

    QString m_caminho;
    QLocalServer* m_servidor = nullptr;
};

// How this process starts, beside an instance that may already run.
enum class Partida {
    Primeira,        // no other instance: this one listens and starts
    Entregue,        // the arguments went to the running instance: this process ends
    SegundaCompleta, // another runs and was brought forward; with no arguments this one starts too
};
// A running instance comes to the front and gets the arguments; otherwise this one listens.
Partida DecidePartida(InstanciaUnica& instancia, const QStringList& argumentos, const QString& pastaAtual);

} // namespace koru
