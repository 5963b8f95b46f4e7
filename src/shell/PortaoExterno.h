#pragma once
// The gate for outside requests: the command-file timer, the documents a second instance hands
// over, and any other request that does not come from the user's own click. Such a request can
// arrive inside whatever event loop is open at the moment (a message box's, a device wait of a
// pass, a file dialog's) and must never run half-way through another operation.
//
// The gate is closed while a hold (Fecho) lives — a document being opened or saved, a whole
// "Adquire e Salva" or "Salvar Todos" —, while FechadoPor says so (a pass runs, a modal box or
// a popup is open) and, when NivelMaximo is set, inside any event loop nested deeper than the
// program's main one. A closed gate runs nothing: the command file stays unread in its folder,
// and handed-over requests wait here, in memory, in arrival order, for the first moment the
// gate is open again.
#include <QObject>

#include <deque>
#include <functional>
#include <optional>

class QTimer;

namespace koru {

class PortaoExterno : public QObject {
public:
    explicit PortaoExterno(QObject* parent = nullptr);
    ~PortaoExterno() override;

    // Keeps the gate closed while it lives; holds nest.
    class Fecho {
    public:
        explicit Fecho(PortaoExterno& portao);
        Fecho(PortaoExterno* portao);  // none: holds nothing
        ~Fecho();
        Fecho(const Fecho&) = delete;
        Fecho& operator=(const Fecho&) = delete;

    private:
        PortaoExterno* m_portao;
    };

    // A hold a window takes and lets go of at its own request (while its jobs run).
    class FechoComutavel {
    public:
        void segura(PortaoExterno* portao, bool segura)
        {
            if (segura)
                m_fecho.emplace(portao);
            else
                m_fecho.reset();
        }

    private:
        std::optional<Fecho> m_fecho;
    };

    // What else closes the gate, asked at every look.
    std::function<bool()> FechadoPor;
    // The deepest event-loop level (QThread::loopLevel) at which the gate may be open; 0 for no
    // limit. The program sets 1: its main loop only.
    int NivelMaximo = 0;

    bool Aberto() const;
    // Runs `pedido` now when the gate is open and no earlier request waits; otherwise it waits
    // for the gate. While a request runs the gate is closed to the others.
    void Entrega(std::function<void()> pedido);
    int Pendentes() const { return int(m_fila.size()); }
    // Forgets the waiting requests (the program is closing).
    void Descarta();

private:
    void tenta();

    int m_fechos = 0;
    std::deque<std::function<void()>> m_fila;
    QTimer* m_espera;
};

} // namespace koru
