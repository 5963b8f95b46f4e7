#pragma once
// A pseudo-terminal for tests of the serial link: the program opens the slave path with
// QSerialPort; the fake collector reads and writes the master side.
#include <QByteArray>
#include <QObject>
#include <QString>

class QSocketNotifier;

namespace koru::teste {

class Pty : public QObject {
    Q_OBJECT
public:
    explicit Pty(QObject* parent = nullptr);
    ~Pty() override;

    // Opens a new master and its slave in raw mode. False when the system has no ptys.
    bool abre();
    void fecha();
    bool aberto() const { return m_master >= 0; }
    // The slave path (e.g. /dev/pts/7).
    QString caminhoEscravo() const { return m_caminho; }
    // Writes to the master (what the program reads from the port).
    bool escreve(const QByteArray& bytes);

signals:
    // Bytes the program wrote to the port.
    void recebido(const QByteArray& bytes);

private:
    void le();
    void descarrega();

    int m_master = -1;
    int m_escravo = -1; // kept open so that the master never sees a hang-up between opens
    QString m_caminho;
    QSocketNotifier* m_notificador = nullptr;
    QSocketNotifier* m_escrita = nullptr;
    QByteArray m_saida;
};

} // namespace koru::teste
