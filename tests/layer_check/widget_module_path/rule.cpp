// A widget header reached by its module path, past the link restriction.
#include <QtWidgets/QLabel>
