#pragma once
// General helpers used all over the program: number and text formatting, decimal separators
// of texts read from files, file names from dates, simple text parsing, folder and file
// operations (copy, move, delete, the desktop trash) and a reverse name look-up.
// None of them keeps state. The picture helpers (BmpParaJpg, RedimensionaImagem) need QtGui and
// live in platform/ui/Imagens.h.
#include <QChar>
#include <QString>
#include <QStringList>

class QByteArray;

namespace koru {

// ---- Numbers and texts --------------------------------------------------------------------

// x with the preferences' number of decimals and the system's decimal separator ("%1.nf").
QString FormataValor(float x);

// An empty text becomes "0"; every "." and "," becomes the system's decimal separator.
// Used on every real number read from a file.
void AjustaSeparadorDecimal(QString& S);
void AjustaSeparadorDecimal(QByteArray& S);

// An empty text counts as 0; the text passes AjustaSeparadorDecimal and is read in the system's
// number format. Raises ConversionError (platform/FormatSettings.h) when it is not a number or
// does not fit a single-precision real.
float StrParaSingle(const QString& S);
float StrParaSingle(const QByteArray& S);
// The same without raising: false (valor unchanged) when S is no number or does not fit a
// single-precision real. Texts from files, fields and peers are read with this one.
bool TryStrParaSingle(const QString& S, float& valor);
// A real number of a file or a table cell: blanks around it ignored, either decimal separator,
// an empty text counting as 0. False (valor unchanged) when the text is no number.
bool LeReal(const QString& S, double& valor);
// Whether a number read as a double is a finite single-precision value (the stored values are
// singles): false for infinities, NaN and magnitudes beyond the single range.
bool CabeEmSingle(double v);

// Clears List and splits S at every Sep; a trailing separator adds no empty last item.
void SeparaTexto(QChar Sep, const QString& S, QStringList& List);
// The N-th field (from 1) of S cut at Sep (matched regardless of case); empty when S has
// fewer fields.
QString PegaCampo(int N, const QString& Sep, const QString& S);
// True when S begins with Prefixo (case-sensitive).
bool ComecaCom(const QString& S, const QString& Prefixo);
// True when the first Length(B) - 1 characters of A equal those of B.
bool ComparaPrefixo(const QString& A, const QString& B);
// An at sign after the first character, and in the rest after the first at sign a first full
// stop that is neither its first nor its last character.
bool EmailValido(const QString& S);
// "DOMINGO" 1 .. "SABADO" 7 (case ignored, Ç and Á accepted); anything else 0.
int DiaDaSemana(const QString& S);
// Two base-36 digits of n (0 .. 1295); empty for any other n.
QString CodigoBase36(int n);
// The character 0 for the characters not allowed in names ( " . / : < > ? [ \ ] ` { | } ´ ),
// otherwise the character itself. Key filter of name fields.
QChar FiltraCaracterNome(QChar Key);
// "Filtro sugerido: " and the filter for a speed in CPM; empty for 0 or less.
QString FiltroSugerido(float CPM);
// Byte order reversed (network and host order of an IPv4 address).
quint32 InverteBytes32(quint32 n);
// Bit order reversed (bit 0 becomes bit 7).
quint8 InverteBits8(quint8 b);

// ---- Dates and versions -------------------------------------------------------------------

// YYMMDD_HHMMSS of a day number (rounded to the millisecond first); the stem of every
// measurement file name. Empty for a number outside the calendar.
QString NomeArquivoDaData(double DT);
// From a stem YYMMDD_HHMMSS the display form DD/MM/YY HH:MM:SS (not checked).
QString DataDoNomeArquivo(const QString& S);
// Last-write time of a file as a local day number, at a two-second resolution; 0 when the file
// is missing or is a folder.
double DataArquivo(const QString& Nome);
// major.minor.release of the program (from the application version).
QString VersaoPrograma();

// ---- Folders and files --------------------------------------------------------------------

// The user's temporary folder, without and with a trailing separator.
QString PastaTemp();
QString PastaTempComBarra();
// Entries (files and folders) of Pasta matching Mascara (case ignored; "*.*" matches every
// name) whose names do not begin with ".". Pasta may end with a separator or not.
int ContaArquivos(const QString& Pasta, const QString& Mascara);
// Deletes every file of Pasta whose name does not begin with "."; sub-folders (and links to
// folders) stay. A link is deleted, never what it points to. An empty Pasta does nothing.
void ApagaArquivosPasta(const QString& Pasta);
// Total size of the files in Pasta and its sub-folders (links not followed).
qint64 TamanhoPasta(const QString& Pasta);
// Label of the mounted volume that holds Raiz; empty when there is none or it cannot be read.
QString NomeVolume(const QString& Raiz);
// Root folders of the mounted, ready volumes, sorted (the places a collector drive can be).
QStringList RaizesVolumes();
// The folder of a measuring point, where its measurements and recordings go: the selected data
// folder Dados, then the trimmed point name, with a trailing '/'. Empty when Dados is empty or
// lies outside Base (a set Base), or the name is no safe folder name.
QString PastaDoCanal(const QString& Dados, const QString& Base, const QString& NomePonto);

// The file operations below refuse an empty path, the root folder and the home folder itself,
// never follow links inside folders (a link is moved, copied or deleted as a link), and
// report success as a Boolean.

// Deletes a file or a folder with its contents, permanently. With Confirma the message
// service asks first.
bool ApagaShell(const QString& Caminho, bool Confirma);
// Moves a file or folder to the desktop trash ($XDG_DATA_HOME/Trash, files/ and info/ with a
// .trashinfo record, as the freedesktop.org desktop trash standard describes).
bool EnviaLixeira(const QString& Caminho);
// Moves a file or folder. When Para is an existing folder the item goes into it, otherwise Para
// is its new path (missing parent folders are created). A folder that meets an existing
// folder of the same name is merged into it, files of the same name replaced.
bool MoveShell(const QString& De, const QString& Para);
// Moves a file or folder to the path Para, which must not exist: nothing is ever replaced or
// merged (a target that appears meanwhile is left alone on the same disk). Missing parent
// folders of Para are created. Across disks the item is copied, the copy checked, and then the
// source removed; a failed copy is removed again and the source stays.
bool MoveSemSubstituir(const QString& De, const QString& Para);
// Copies a file or folder with the same rule for Para as MoveShell; copies keep their
// last-write times; existing files of the same name are replaced.
bool CopiaShell(const QString& De, const QString& Para);
// Copies a folder as CopiaShell; a failure is shown in the warning box as
// " Houve um erro na cópia das imagens: " followed by the error.
bool CopiaImagens(const QString& De, const QString& Para);

// ---- Network ------------------------------------------------------------------------------

// Reverse name look-up of a dotted IPv4 address; empty when there is no answer.
QString NomeDoHost(const QString& IP);

} // namespace koru
