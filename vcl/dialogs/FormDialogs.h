#pragma once

// The dialog seam as the Widgets forms and controls reach it: the dialogs installed on their
// document, else the Widgets front end's own, without the front end's implementation in view.

#include "draw/document/DocumentDialogs.h"

#include <memory>

namespace kvt {

class TVLRBaseLabel;

// The dialogs aDocument asks: the ones installed on it, else Widgets ones made in aOwn.
IVLRDocumentDialogs& DocumentDialogsOf(TVLRBaseLabel* aDocument,
                                       std::unique_ptr<IVLRDocumentDialogs>& aOwn);
// The dialogs a Widgets form of aDocument asks its questions through: the ones installed on
// the document, else Widgets ones of no document (the form's run holds the document).
IVLRDocumentDialogs& FormDialogs(TVLRBaseLabel* aDocument);

} // namespace kvt
