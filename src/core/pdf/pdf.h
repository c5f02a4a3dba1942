#pragma once

// The whole document engine: include this to build a document.
#include "core/pdf/page_format.h"
#include "core/pdf/pdf_box.h"
#include "core/pdf/pdf_document.h"
#include "core/pdf/pdf_flex.h"
#include "core/pdf/pdf_flow.h"
#include "core/pdf/pdf_form_field.h"
#include "core/pdf/pdf_graphics.h"
#include "core/pdf/pdf_key_value_table.h"
#include "core/pdf/pdf_node.h"
#include "core/pdf/pdf_table.h"
#include "core/pdf/pdf_text.h"
#include "core/pdf/pdf_theme.h"
