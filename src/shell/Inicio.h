#pragma once
// The start-up splash as a model: the ordered list of windows to create, and the run that
// creates them one by one while the splash shows its progress.
#include <QString>

#include <array>
#include <functional>
#include <vector>

namespace koru {

// The windows of the start-up, in their order of creation: the step caption and the class.
struct TJanelaInicio {
    const char* caption;
    const char* classe;
};
extern const std::array<TJanelaInicio, 20> JanelasInicio;

// What the splash shows.
class ISplashTela {
public:
    virtual ~ISplashTela() = default;
    virtual void Inicia(int total) = 0;                         // progress total, splash shown
    virtual void Passo(int posicao, const QString& texto) = 0;  // bar position and step text
};

struct TSplashFormAllocItem {
    QString Text;                    // "Criando : " and the caption (or the class name)
    QString Classe;
    std::function<void()> Cria;      // creates the window hidden
};

class TSplash {
public:
    void Add(const QString& caption, const QString& classe, std::function<void()> cria);
    // Creates every window in order, unless the program is terminating; the number created.
    int Execute(ISplashTela& tela, const std::function<bool()>& terminando = {});
    const std::vector<TSplashFormAllocItem>& Itens() const { return m_itens; }

private:
    std::vector<TSplashFormAllocItem> m_itens;
};

// Keeps a window of the given size on the screen: a negative left or top becomes 0, and a
// window that would reach past the right or bottom edge ends at that edge.
struct TPosicao {
    int x, y;
};
TPosicao MantemNaTela(int x, int y, int largura, int altura, int larguraTela, int alturaTela);
// The main window on activation: a left edge right of the work area or a top edge below it
// becomes 0, and so does a negative one.
TPosicao AjustaAtivacao(int x, int y, int larguraArea, int alturaArea);

} // namespace koru
