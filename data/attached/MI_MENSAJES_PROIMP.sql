-- The print engine's messages, as the attached documents' build of the engine reads them.
-- The print engine's own texts (preview, print options and page list windows), by code.
CREATE TABLE MI_MENSAJES_PROIMP (
    CODIGO TEXT(40) NOT NULL PRIMARY KEY,
    DES_CAS TEXT(255) NOT NULL,
    DES_EUS TEXT(255) NOT NULL
);
INSERT INTO MI_MENSAJES_PROIMP VALUES ('ACEPTAR_BOTON', 'Aceptar', 'Onartu');
INSERT INTO MI_MENSAJES_PROIMP VALUES ('ARCHIVO_EXISTENTE', 'El archivo ya existe. ¿Desea reemplazarlo?', 'Fitxategia badago lehendik. Ordeztu nahi duzu?');
INSERT INTO MI_MENSAJES_PROIMP VALUES ('ARCHIVO_NO_ESCRIBIBLE', 'No se puede escribir el archivo ''%1''.', 'Ezin da ''%1'' fitxategia idatzi.');
INSERT INTO MI_MENSAJES_PROIMP VALUES ('BORRADOR', 'Borrador', 'Zirriborroa');
INSERT INTO MI_MENSAJES_PROIMP VALUES ('BORRADOR_PAGINA', 'Página actual', 'Uneko orria');
INSERT INTO MI_MENSAJES_PROIMP VALUES ('BORRADOR_SELECCION', 'Páginas', 'Orriak');
INSERT INTO MI_MENSAJES_PROIMP VALUES ('BORRADOR_TODAS', 'Todas', 'Guztiak');
INSERT INTO MI_MENSAJES_PROIMP VALUES ('BUSCAR_PAGINA', 'Ir a la página', 'Joan orrira');
INSERT INTO MI_MENSAJES_PROIMP VALUES ('CANCELAR', 'Cancelar', 'Utzi');
INSERT INTO MI_MENSAJES_PROIMP VALUES ('CANCELAR_BOTON', 'Cancelar', 'Utzi');
INSERT INTO MI_MENSAJES_PROIMP VALUES ('CENTRAR', 'Centrar la página', 'Orria erdiratu');
INSERT INTO MI_MENSAJES_PROIMP VALUES ('CERRAR', 'Cerrar', 'Itxi');
INSERT INTO MI_MENSAJES_PROIMP VALUES ('DEBE_SELECCIONAR_PAGINA', 'Debe seleccionar una página.', 'Orri bat hautatu behar duzu.');
INSERT INTO MI_MENSAJES_PROIMP VALUES ('DEBE_SELECCIONAR_PAGINAS', 'Debe seleccionar al menos una página.', 'Gutxienez orri bat hautatu behar duzu.');
INSERT INTO MI_MENSAJES_PROIMP VALUES ('DESCRIPCION', 'Descripción', 'Deskribapena');
INSERT INTO MI_MENSAJES_PROIMP VALUES ('ERROR_CARGA', 'No se pudo cargar el archivo de impresos.', 'Ezin izan da inprimakien fitxategia kargatu.');
INSERT INTO MI_MENSAJES_PROIMP VALUES ('ERROR_RANGO_IMPRESION', 'El rango de páginas no es correcto.', 'Orri-tartea ez da zuzena.');
INSERT INTO MI_MENSAJES_PROIMP VALUES ('GUARDAR', 'Guardar', 'Gorde');
INSERT INTO MI_MENSAJES_PROIMP VALUES ('IMPRESION_BORRADOR', 'Imprimir borrador', 'Zirriborroa inprimatu');
INSERT INTO MI_MENSAJES_PROIMP VALUES ('IMPRESORA', 'Impresora', 'Inprimagailua');
INSERT INTO MI_MENSAJES_PROIMP VALUES ('IMPRIMIR', 'Imprimir', 'Inprimatu');
INSERT INTO MI_MENSAJES_PROIMP VALUES ('MODULO_PDF_AUSENTE', 'Falta el módulo ''%1'' de la instalación, que escribe los documentos PDF.', 'Instalazioan ez dago PDF dokumentuak idazten dituen ''%1'' modulua.');
INSERT INTO MI_MENSAJES_PROIMP VALUES ('MOVER', 'Mover la página', 'Orria mugitu');
INSERT INTO MI_MENSAJES_PROIMP VALUES ('NUM_COPIAS', 'Número de copias', 'Kopia kopurua');
INSERT INTO MI_MENSAJES_PROIMP VALUES ('NUM_HOJA', 'Hoja', 'Orria');
INSERT INTO MI_MENSAJES_PROIMP VALUES ('OBTENER_DECLARACION', 'Obtener declaración', 'Aitorpena lortu');
INSERT INTO MI_MENSAJES_PROIMP VALUES ('PAG', 'Pág.', 'Orr.');
INSERT INTO MI_MENSAJES_PROIMP VALUES ('PAGINA_ANTERIOR', 'Página anterior', 'Aurreko orria');
INSERT INTO MI_MENSAJES_PROIMP VALUES ('PAGINA_SIGUIENTE', 'Página siguiente', 'Hurrengo orria');
INSERT INTO MI_MENSAJES_PROIMP VALUES ('POS', 'Pos.', 'Pos.');
INSERT INTO MI_MENSAJES_PROIMP VALUES ('PREVISUALIZACION', 'Previsualización', 'Aurrebista');
INSERT INTO MI_MENSAJES_PROIMP VALUES ('PRIMERA_PAGINA', 'Primera página', 'Lehen orria');
INSERT INTO MI_MENSAJES_PROIMP VALUES ('RANGO', 'Páginas (por ejemplo 1;3-5)', 'Orriak (adibidez 1;3-5)');
INSERT INTO MI_MENSAJES_PROIMP VALUES ('SELECCIONAR_PAG', 'Seleccionar', 'Hautatu');
INSERT INTO MI_MENSAJES_PROIMP VALUES ('SELECCION_LISTA', 'Elegir las páginas de la lista', 'Orriak zerrendatik aukeratu');
INSERT INTO MI_MENSAJES_PROIMP VALUES ('TITULO_LISTA_PAGINAS', 'Páginas del documento', 'Dokumentuaren orriak');
INSERT INTO MI_MENSAJES_PROIMP VALUES ('TITULO_OPCIONES_IMPRESION', 'Opciones de impresión', 'Inprimatzeko aukerak');
INSERT INTO MI_MENSAJES_PROIMP VALUES ('TLB_ABRIR', 'Abrir un archivo de impresos', 'Inprimakien fitxategi bat ireki');
INSERT INTO MI_MENSAJES_PROIMP VALUES ('TLB_BUSCAR', 'Buscar una página', 'Orri bat bilatu');
INSERT INTO MI_MENSAJES_PROIMP VALUES ('TLB_CAP_ABRIR', '&Abrir', '&Ireki');
INSERT INTO MI_MENSAJES_PROIMP VALUES ('TLB_CAP_BUSCAR', '&Buscar', '&Bilatu');
INSERT INTO MI_MENSAJES_PROIMP VALUES ('TLB_CAP_GUARDAR', '&Guardar', '&Gorde');
INSERT INTO MI_MENSAJES_PROIMP VALUES ('TLB_CAP_IMPRIMIR', '&Imprimir', '&Inprimatu');
INSERT INTO MI_MENSAJES_PROIMP VALUES ('TLB_CAP_SALIR', '&Salir', '&Irten');
INSERT INTO MI_MENSAJES_PROIMP VALUES ('TLB_GUARDAR', 'Guardar el documento como archivo de impresos', 'Dokumentua inprimakien fitxategi gisa gorde');
INSERT INTO MI_MENSAJES_PROIMP VALUES ('TLB_IMPRIMIR', 'Imprimir páginas del documento', 'Dokumentuaren orriak inprimatu');
INSERT INTO MI_MENSAJES_PROIMP VALUES ('TLB_SALIR', 'Cerrar el visor', 'Ikustailea itxi');
INSERT INTO MI_MENSAJES_PROIMP VALUES ('ULTIMA_PAGINA', 'Última página', 'Azken orria');
INSERT INTO MI_MENSAJES_PROIMP VALUES ('VISOR_IMPRESOS', 'Visor de documentos', 'Dokumentu-ikustailea');
